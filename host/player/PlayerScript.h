// A line-by-line command language over the scripted player, for the command-line driver
// and for scripts kept with tests. One command per line; '#' starts a comment; arguments
// with spaces go in double quotes. PATH is a widget path (see ScriptedPlayer.h); where a
// gesture takes PATH, `text LABEL` names the first active button whose label reads LABEL.
//
// Gestures
//   tap PATH                      longpress PATH [SECONDS]      drag PATH DX DY [STEPS]
//   swipe X1 Y1 X2 Y2 [STEPS]     swipe2 X1 Y1 X2 Y2 [STEPS]   (two fingers)
//   pinch PATH FACTOR [STEPS]     pinch X Y FROM TO [STEPS]    (finger distances in pixels)
//   tap3 [X Y]                    (a third-finger tap; the screen's centre by default)
//   back                          type [PATH] TEXT
//   key enter|backspace|back|tab|space|up|down|left|right
// Reading the screen and the device
//   text PATH     sprite PATH     visible PATH     dialogs     scene     screen
//   log [info|warning|error]      audio     urls     shares     permissions     pref KEY
//   clock
// The device's store
//   store hold on|off             (its answers wait, worked out when they leave)
//   store keep REQUEST            (it does its part of each such request at once, "purchase" or
//                                 "consume", and holds the answer)
//   store held                    (the requests whose answers are held)     store release
//   snap FILE     (the screen as a PNG at the screen's size)
// Time
//   frames N                      wait SECONDS
//   waitfor PATH visible|gone|interactable|text=TEXT|text!=TEXT [SECONDS]
//                                    (text!= with nothing after it: any text at all)
//   waitfor dialog NAME [SECONDS] (that dialog on top)
//   waitfor scene NAME [SECONDS]  (that scene loaded and active)
//   settime UNIX-SECONDS|YYYY-MM-DDTHH:MM:SS(Z|+HH:MM)
//   zone UTC|+HH:MM|-HH:MM        timescale SCALE
//   pause SECONDS                 (the application goes to the background that long)
//   quit                          (the application quits as a user closing it would)
//   restart                       (the program is killed and starts again on the same data;
//                                 only where it runs in its own process: PlayerProcess.h)
// Checks
//   expect text PATH TEXT         expect visible|hidden|interactable PATH
//   expect color PATH R G B A     (a widget's colour, channels in 0..1)
//   expect dialogs [NAME...]      expect scene NAME
//   expect log [LEVEL] TEXT       expect audio CLIP       expect url URL
//   expect share TEXT             expect permission NAME
//   expect pref KEY VALUE         expect nopref KEY
//   strict on|off
//
// Every wait counts unscaled time; a waitfor gives up after 10 seconds unless told (of
// unscaled time and, for replies from other threads or a server, of real time as well).
// Strict mode (on unless a script turns it off): a tap, hold or drag that does nothing
// fails the script and says why (covered, not interactable, nothing under the finger);
// with it off the command answers "nothing happened: WHY" and the script goes on.
//
// Each command writes its answer (most are one line; the screen, the log and the fakes'
// lists one line per entry). The first command that fails ends the script: a check that
// does not hold, a wait that times out, a strict gesture that did nothing or a widget that
// is not there is a failure; a command that is not understood is a script error.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace host::PlayerScript {

// The script itself is wrong: an unknown command, a missing or malformed argument.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a script (or one command) ended; the values are the driver's exit statuses.
enum class Outcome { Passed = 0, Failed = 1, ScriptError = 2 };

struct Reply {
    Outcome outcome = Outcome::Passed;
    std::string text;  // the answer, or what failed
};

// How long a waitfor waits when the script does not say.
inline constexpr double kDefaultTimeoutSeconds = 10;

// Splits a command line into words, honouring double quotes and backslash escapes in them.
std::vector<std::string> Tokenize(const std::string& line);
// Runs one command; throws ScriptError, or PlayerException (or any other exception) for a
// failure.
std::string Execute(const std::vector<std::string>& words);
// Runs one line (which must hold a command) and says how it went.
Reply RunLine(const std::string& line);
// Runs every line: each answer, or "fail: line N: ..." / "error: line N: ..." for the one
// that ended the script.
Outcome Run(std::istream& in, std::ostream& out);

// Whether gestures that do nothing fail the script; on at start.
void SetStrict(bool strict);
bool IsStrict();
// Strict mode on again.
void ResetForTests();

}  // namespace host::PlayerScript
