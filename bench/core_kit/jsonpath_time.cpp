// jsonpath-time <document.json> <expression> [runs]: parses the document once, then runs
// the expression `runs` times (compiling it each time, as a one-off query would) and
// prints the number of matches and the mean time per run in milliseconds. The npm
// counterpart (jsonpath_time.mjs) prints the same line, so jsonpath_vs_npm.sh can
// compare them.

#include "kit/jsonpath.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: jsonpath-time <document.json> <expression> [runs]\n";
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
    std::ifstream file(argv[1]);
    if (!file) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 2;
    }
    vexo::Json document;
    try {
        document = vexo::Json::parse(file);
    } catch (const vexo::Json::exception &e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 2;
    }
    std::string error;
    if (!vexo::JsonPath::compile(argv[2], &error)) {
        std::cerr << "invalid expression " << error << "\n";
        return 2;
    }

    std::size_t matches = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        matches = vexo::JsonPath::compile(argv[2])->select(document).size();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    std::cout << "matches " << matches << " mean_ms " << elapsed.count() / runs << "\n";
    return 0;
}
