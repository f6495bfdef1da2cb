#include "platform/report.hpp"

int main(int argc, char** argv) {
    return platform::runMain(argc, argv, [](std::vector<std::string>&) { return 0; });
}
