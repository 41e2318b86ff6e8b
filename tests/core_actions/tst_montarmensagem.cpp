/*
 * Checks montarMensagem, which fills a message template's bracketed placeholders with the values
 * it is given and with the company name and CNPJ held in the current AppSettings. initTestCase
 * installs those settings once before any row runs, and the data rows fix the rules: one pass per
 * placeholder in a fixed order, exact lowercase names only, and any unknown or unclosed
 * placeholder left as it is.
 */
#include "actions/montarmensagem.h"
#include "app/settings.h"

#include <QTest>

using namespace vexo;

class TestMontarMensagem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppSettings settings;
        settings.messageCompanyName = QStringLiteral("Distribuidora Sol");
        settings.messageCompanyCnpj = QStringLiteral("11222333000144");
        AppSettings::setCurrent(settings);
    }

    void replacesPlaceholdersInOrder_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("dtvenc");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no placeholders") << "Bom dia!" << "Ana" << "01/02/2024" << "Bom dia!";
        QTest::newRow("twice") << "[cliente], [cliente]" << "Ana" << "" << "Ana, Ana";
        // [juros] and [multa] become X whatever is passed, while [empresa] and [cnpjempresa] come
        // from the settings set in initTestCase.
        QTest::newRow("fixed values")
            << "[empresa] [cnpjempresa] juros [juros] multa [multa]" << "Ana" << ""
            << "Distribuidora Sol 11222333000144 juros X multa X";
        // [cliente] is replaced before [dtvenc], so a [dtvenc] inside the name gets filled too; in
        // the next row a [cliente] inside the due date stays as text.
        QTest::newRow("later placeholder inside a value")
            << "Olá [cliente]" << "Loja [dtvenc]" << "10/03/2024" << "Olá Loja 10/03/2024";
        QTest::newRow("earlier placeholder inside a value")
            << "Vence [dtvenc]" << "Ana" << "[cliente]" << "Vence [cliente]";
        QTest::newRow("case and unknown placeholders stay")
            << "[CLIENTE] [foo] [cliente" << "Ana" << "" << "[CLIENTE] [foo] [cliente";
        QTest::newRow("adjacent") << "[cliente][cliente]" << "A" << "" << "AA";
    }

    void replacesPlaceholdersInOrder()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, cliente);
        QFETCH(QString, dtvenc);
        QFETCH(QString, expected);
        QCOMPARE(montarMensagem(modelo, cliente, "0", "0", dtvenc, "0", "0", "0"), expected);
    }

    void everyArgumentLandsInItsPlace()
    {
        const QString modelo = QStringLiteral(
            "[cliente]|[valortitulo]|[dtemissao]|[dtvenc]|[cnpjcliente]|[duplic]|[linhadig]");
        // A distinct value per slot shows the argument order: cliente, valortitulo, dtemissao,
        // dtvenc, cnpjcliente, duplic, linhadig.
        QCOMPARE(montarMensagem(modelo, "C", "1.234,50", "01/01/2024", "31/01/2024", "123", "9876",
                                "3419 0000"),
                 QStringLiteral("C|1.234,50|01/01/2024|31/01/2024|123|9876|3419 0000"));
    }
};

QTEST_GUILESS_MAIN(TestMontarMensagem)
#include "tst_montarmensagem.moc"
