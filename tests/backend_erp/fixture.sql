-- Three small companies next to the seed data: ALFA and BETA for the row-level rules and
-- the filters of buscardados (their copies are written directly), GAMA for the refresh
-- path from the ERP tables. Users: A works for ALFA, B for BETA, C for GAMA; D has no
-- company yet.

insert into public.empresa (id, nome, cnpj, rota) values
    (91, 'ALFA DISTRIBUIDORA LTDA', '11.222.333/0001-81', 'alfa'),
    (92, 'BETA ATACADO LTDA', '11.444.777/0001-61', 'beta'),
    (93, 'GAMA ALIMENTOS LTDA', '19.131.243/0001-97', 'gama');

insert into auth.users (id, email) values
    ('00000000-0000-0000-0000-00000000000a', 'usuario.a@alfa.com.br'),
    ('00000000-0000-0000-0000-00000000000b', 'usuario.b@beta.com.br'),
    ('00000000-0000-0000-0000-00000000000c', 'usuario.c@gama.com.br'),
    ('00000000-0000-0000-0000-00000000000d', 'usuario.d@example.com');
update public.usuarios set empresa = 91, codusur = 1 where id = '00000000-0000-0000-0000-00000000000a';
update public.usuarios set empresa = 92, codusur = 1 where id = '00000000-0000-0000-0000-00000000000b';
update public.usuarios set empresa = 93, codusur = 5 where id = '00000000-0000-0000-0000-00000000000c';

insert into dados.clientedeb (codempresa, codcli, cgcent, telcob, cliente, valordeb, cobrancas,
                              qtdetitulos, telcobformatado, mindtvenc, maxdtvenc, codusur) values
    (91, 10, '11.222.333/0001-81', '(11) 91234-5678', 'MERCADO SAO JOSE LTDA', 500.00, 0, 2, '5511912345678', '2026-01-10', '2026-02-10', 1),
    (91, 11, '123.456.789-09', '(11) 3333-4444', 'PADARIA 100% PAO', 300.00, 1, 1, '551133334444', '2026-01-20', '2026-01-25', 2),
    (91, 12, '52.998.224/0001-60', '(11) 98888-7777', 'mercadinho boa vista', 900.00, 0, 3, '5511988887777', '2026-03-01', '2026-03-05', 1),
    (91, 13, '98.765.432/0001-98', '', 'ACOUGUE CENTRAL', 100.00, 2, 1, '', '2025-12-01', '2026-04-01', 2),
    (92, 10, '33.000.167/0001-01', '(21) 97777-6666', 'MERCADO DA BETA', 1000.00, 0, 1, '5521977776666', '2026-01-10', '2026-01-10', 1),
    (92, 20, '60.701.190/0001-04', '(21) 96666-5555', 'BETA PADARIA', 50.00, 0, 1, '5521966665555', '2026-01-15', '2026-01-15', 1);

insert into dados.titulodeb (codempresa, prest, dtvenc, codcli, duplic, numtransvenda, valor, duplicprest) values
    (91, '1', '2026-01-10', 10, 300, 3000, 250.00, '300-1'),
    (92, '1', '2026-01-10', 10, 400, 4000, 1000.00, '400-1');

insert into dados.usuarios (codempresa, matricula, nome, email) values
    (91, 1, 'ANA SOUZA', 'ana@alfa.com.br'),
    (91, 2, 'MARIANA LIMA', 'mariana@alfa.com.br'),
    (91, 3, 'ANA PAULA', 'ANA@ALFA.COM.BR'),
    (92, 1, 'ANA DA BETA', 'ana@alfa.com.br');

insert into public.modelomensagem (codempresa, modelo) values (91, 'modelo alfa'), (92, 'modelo beta');
insert into public.infraestrutura_chatbot (codempresa, tipo_integracao, instance_name) values
    (91, 'dovozadaridi', 'instancia-alfa'), (92, 'dovozadaridi', 'instancia-beta');
insert into public.listasconsultaapi (codempresa, caminhoapi, rotaapi, registros) values
    (91, 'FINANCEIROListaClienteDeb', 'alfa', 4), (92, 'FINANCEIROListaClienteDeb', 'beta', 2);
insert into public.relparametros (idrelatorio, codempresa, parametro) values (4, 91, 'RCA'), (4, 92, 'RCA');

-- GAMA's ERP: one customer with two open titles and one paid, a status, one user.
insert into erp.statuscob (codempresa, codstatuscob, statuscob) values (93, 1, 'PROMESSA DE PAGAMENTO');
insert into erp.vendedor (codempresa, codusur, nome) values (93, 5, 'RCA GAMA');
insert into erp.usuario (codempresa, matricula, nome, email) values (93, 5, 'RCA GAMA', 'usuario.c@gama.com.br');
insert into erp.cliente (codempresa, codcli, cliente, cgcent, telcob, codusur) values
    (93, 500, 'EMPORIO GAMA', '19.131.243/0001-97', '(31) 98765-4321', 5),
    (93, 501, 'BAR DO FIXO', '123.456.789-09', '(31) 3222-1111', 5);
insert into erp.titulo (codempresa, numtransvenda, prest, duplic, codcli, codusur, codfilial, dtemissao,
                        dtvenc, dtvencorig, dtpag, valor, codbancocm, nossonumbco, linhadig) values
    (93, 7000, '1', 9000, 500, 5, 1, '2026-01-01', '2026-02-01', '2026-02-01', null, 150.25, '341', '1', null),
    (93, 7000, '2', 9000, 500, 5, 1, '2026-01-01', '2026-03-01', '2026-03-01', null, 150.25, '341', '2', null),
    (93, 7001, '1', 9001, 500, 5, 1, '2025-11-01', '2025-12-01', '2025-12-01', '2025-11-30', 80.00, '341', '3', null),
    (93, 7002, '1', 9002, 501, 5, 1, '2025-11-01', '2025-12-01', '2025-12-01', '2025-12-20', 60.00, '341', '4', null);
insert into automacao.numero_sem_whatsapp (numero) values ('553132221111');
