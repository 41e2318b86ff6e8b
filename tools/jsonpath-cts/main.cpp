// Runs a JSONPath compliance suite (a JSON file {"tests": [...]}, each test with "name",
// "selector" and either "invalid_selector": true or a "document" with the expected
// "result", or "results" listing every acceptable result) against vexo::JsonPath.
// Prints each failure, then "N passed, N failed" as the last line; exits 0 only when
// nothing failed.

#include "kit/jsoncompare.h"
#include "kit/jsonpath.h"

#include <fstream>
#include <iostream>

namespace {

// Runs one test; returns an empty text when it passed, else what went wrong.
std::string runTest(const vexo::Json &test)
{
    const std::string selector = test.value("selector", std::string());
    std::string error;
    const auto path = vexo::JsonPath::compile(selector, &error);
    if (test.value("invalid_selector", false))
        return path ? "accepted an invalid selector" : std::string();
    if (!path)
        return "rejected a valid selector (" + error + ")";

    vexo::Json got = vexo::Json::array();
    for (const vexo::Json *node : path->select(test.at("document")))
        got.push_back(*node);

    vexo::Json acceptable = vexo::Json::array();
    if (test.contains("result"))
        acceptable.push_back(test.at("result"));
    if (test.contains("results"))
        acceptable.insert(acceptable.end(), test.at("results").begin(), test.at("results").end());
    for (const vexo::Json &expected : acceptable) {
        if (vexo::jsonEqual(got, expected))
            return {};
    }
    return "expected " + (acceptable.size() == 1 ? acceptable.front() : acceptable).dump() +
           ", got " + got.dump();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: jsonpath-cts <suite.json>\n";
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 2;
    }
    vexo::Json suite;
    try {
        suite = vexo::Json::parse(file);
    } catch (const vexo::Json::exception &e) {
        std::cerr << argv[1] << ": not JSON: " << e.what() << "\n";
        return 2;
    }
    if (!suite.is_object() || !suite.contains("tests") || !suite["tests"].is_array()) {
        std::cerr << argv[1] << ": no \"tests\" array\n";
        return 2;
    }

    int passed = 0;
    int failed = 0;
    for (const vexo::Json &test : suite["tests"]) {
        std::string problem;
        try {
            problem = runTest(test);
        } catch (const vexo::Json::exception &e) {
            problem = std::string("malformed test: ") + e.what();
        }
        if (problem.empty()) {
            ++passed;
            continue;
        }
        ++failed;
        std::cout << "FAIL " << test.value("name", std::string("?")) << "\n"
                  << "  selector: " << test.value("selector", std::string()) << "\n"
                  << "  " << problem << "\n";
    }
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}
