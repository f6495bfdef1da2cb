// Frostrun's entry: the options first, then the game. Only here are errors
// caught, to print the report and end with status 1 (platform/report.hpp).
#include "game/frostrun.hpp"
#include "game/options.hpp"
#include "platform/console.hpp"
#include "platform/report.hpp"

namespace {

int frostrunMain(std::vector<std::string>& args) {
    frostrun::Options options = frostrun::parseOptions(args);
    if (options.helpWanted) {
        platform::writeToStandardOutput(options.helpText);  // raises when the help cannot be written
        return 0;
    }
    frostrun::validateOptions(options);
    return frostrun::run(options);
}

}  // namespace

int main(int argc, char** argv) { return platform::runMain(argc, argv, frostrunMain); }
