// wamelo-player: runs player commands (see host/player/PlayerScript.h) from a script file
// or from standard input against the program's screens, headless.
//
//   wamelo-player [SCRIPT]
#include <ctime>
#include <fstream>
#include <iostream>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/player/PlayerScript.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string(argv[1]) == "--help")) {
        std::cerr << "usage: wamelo-player [SCRIPT]\n";
        return 2;
    }
    // Frames advance a steady game clock from now, so a script plays the same way every time.
    host::Engine::Instance();
    host::Clock::UseManual(static_cast<std::int64_t>(std::time(nullptr)));
    auto outcome = host::PlayerScript::Outcome::Passed;
    if (argc == 2) {
        std::ifstream script(argv[1]);
        if (!script) {
            std::cerr << "wamelo-player: cannot read " << argv[1] << "\n";
            return 2;
        }
        outcome = host::PlayerScript::Run(script, std::cout);
    } else {
        outcome = host::PlayerScript::Run(std::cin, std::cout);
    }
    host::Engine::Instance().Quit();
    return static_cast<int>(outcome);
}
