/*
 * Plays a script against the running game, one command per line, and reports the game's state as
 * JSON. RunText splits each line into words and calls the matching command; input commands hand an
 * event to the backend and run a frame so that the game handles it. Commands return false and
 * leave their reason in m_error, which RunText prints with the line number before it stops. The
 * pointer's last position is kept between commands, so a release lands where the last press or
 * move was.
 */
#include "app/automation.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/dump_sections.h"
#include "platform/kill_at_write.h"
#include "platform/regular_file.h"
#include "platform/world.h"

namespace scullery {

namespace {

using Json = nlohmann::ordered_json;

// Well inside the range of int (2147483647), so a count that passes this limit converts without
// overflow.
constexpr float kMaxFrameCount = 1e9f;

// The keys by the names the window gives them (SDL's): a name outside these (`esc`, `escape`, `F13`)
// would be sent, read by nothing, and the script would go on as if it had been pressed.
bool IsKeyName(std::string_view name) {
    static constexpr std::string_view kNamed[] = {"Escape", "Return", "Space", "Tab", "Backspace",
                                                  "Delete", "Left",   "Right", "Up",  "Down"};
    // Capitals only: "A" is a key, "a" is refused.
    if (name.size() == 1) return (name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z');
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
        const int number = name.size() == 2 ? name[1] - '0' : (name[1] - '0') * 10 + (name[2] - '0');
        // The digit test on the third character is needed beside the range: in "F1+" the sum is 10
        // - 5 = 5, which would pass as a number from 1 to 12. "F12" gives 12 and passes, "F13"
        // gives 13 and is refused.
        return (name.size() == 2 || (name[2] >= '0' && name[2] <= '9')) && number >= 1 && number <= 12;
    }
    return std::find(std::begin(kNamed), std::end(kNamed), name) != std::end(kNamed);
}

// Splits on whitespace with no quoting, so an object path or file name with a space in it cannot
// be given as one argument. The carriage return of a Windows line end counts as whitespace and
// drops out.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        // stof stops at the first character it cannot use, so "12px" would read as 12; comparing
        // the length used refuses it. "inf" and "nan" do parse and are refused by isfinite. out
        // may have been changed even when the result is false.
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

std::string ComponentName(const engine::Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Cuts the 8 characters of the namespace prefix: "engine::Transform" becomes "Transform".
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

Json Vec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

}  // namespace

// Returns false so that a command can record its reason and give up in one return statement.
bool AutomationDriver::Fail(std::string message) {
    m_error = std::move(message);
    return false;
}

// Only hands the event over; the caller must run a frame for the game to act on it. The position
// is remembered for the next release, pause or resume.
void AutomationDriver::Inject(engine::InputEvent::Type type, glm::vec2 position) {
    engine::InputEvent e;
    e.type = type;
    e.position = position;
    m_runner.Backend().Inject(e);
    m_pointer = position;
}

bool AutomationDriver::Frames(int n) {
    if (n < 0) return Fail("frames: N must be 0 or more");
    // A quit request ends the run early and still counts as success.
    for (int i = 0; i < n && !m_runner.Engine().QuitRequested(); ++i)
        m_runner.Frame();
    return true;
}

bool AutomationDriver::Wait(float seconds) {
    // Written as a negated comparison so that NaN is refused too; seconds < 0 would let it
    // through.
    if (!(seconds >= 0.0f)) return Fail("wait: S must be 0 or more seconds");
    const double end = m_runner.Engine().GetWorld().Time().time + seconds;
    // A small tolerance: frame times in float do not add up exactly to round seconds.
    while (m_runner.Engine().GetWorld().Time().time < end - 1e-6 && !m_runner.Engine().QuitRequested())
        m_runner.Frame();
    return true;
}

// Fails for a path that names no object and for an object with nothing to point at. It does not
// ask whether a finger could reach the point; PressPointOf adds that.
bool AutomationDriver::ScreenPointOf(const std::string& path, glm::vec2& out) {
    engine::GameObject* object = m_runner.Engine().GetWorld().FindByPath(path);
    if (!object) return Fail("'" + path + "' names no object");
    if (!FindScreenPoint(*object, out))
        return Fail("'" + path + "' has no screen point (no collider, no UI rectangle)");
    return true;
}

bool AutomationDriver::PressPointOf(const std::string& path, glm::vec2& out, std::string* takerAt) {
    if (!ScreenPointOf(path, out)) return false;
    // Scripts may only do what a finger can: a press the player could not make proves nothing about play.
    engine::GameObject* object = m_runner.Engine().GetWorld().FindByPath(path);
    // The taker is asked for only when the caller wants it; its path is left empty if there is
    // none.
    engine::GameObject* taker = nullptr;
    if (std::string why = WhyFingerMisses(*object, out, takerAt ? &taker : nullptr); !why.empty())
        return Fail("'" + path + "' " + why);
    if (takerAt) *takerAt = taker ? taker->Path() : std::string();
    return true;
}

bool AutomationDriver::Down(const std::string& path) {
    glm::vec2 p;
    // The point is worked out from where the object is now, before the frame that delivers the
    // press.
    if (!PressPointOf(path, p)) return false;
    return DownAt(p);
}

bool AutomationDriver::DownAt(glm::vec2 pixel) {
    // A raw pixel has no object to check, so the test is only that it lies on the screen.
    if (std::string off = OffScreen(pixel); !off.empty()) return Fail("down-at: " + off);
    Inject(engine::InputEvent::Type::PointerDown, pixel);
    m_runner.Frame();
    return true;
}

bool AutomationDriver::Move(const std::string& path) {
    glm::vec2 p;
    // Needs a screen point but not a reachable one, unlike a press: the target of a drag may be
    // covered.
    if (!ScreenPointOf(path, p)) return false;
    return MoveAt(p);
}

// Unlike DownAt, takes a pixel off the screen as well.
bool AutomationDriver::MoveAt(glm::vec2 pixel) {
    Inject(engine::InputEvent::Type::PointerMove, pixel);
    m_runner.Frame();
    return true;
}

bool AutomationDriver::Up() {
    // Released at the last pointer position, whichever command set it.
    Inject(engine::InputEvent::Type::PointerUp, m_pointer);
    m_runner.Frame();
    return true;
}

bool AutomationDriver::Tap(const std::string& path) {
    // Takes two frames, one for the press and one for the release. A refused press sends no
    // release.
    return Down(path) && Up();
}

bool AutomationDriver::Hold(const std::string& path, float seconds) {
    // The seconds are counted after the frame that delivered the press, and the release takes one
    // more frame.
    return Down(path) && Wait(seconds) && Up();
}

bool AutomationDriver::Slide(const std::vector<std::string>& paths) {
    if (paths.empty()) return Fail("slide: needs at least one PATH");
    // Resolve every point first: a slide that cannot finish does not start.
    std::vector<glm::vec2> points;
    for (const std::string& p : paths) {
        glm::vec2 point;
        // Every point must pass the finger check, not just the first. The points are fixed here,
        // so an object that moves during the slide is not followed.
        if (!PressPointOf(p, point)) return false;
        points.push_back(point);
    }
    if (!DownAt(points.front())) return false;
    // One frame per point: three paths take four frames, a press, two moves and the release.
    for (size_t i = 1; i < points.size(); ++i)
        MoveAt(points[i]);
    return Up();
}

bool AutomationDriver::Key(const std::string& name) {
    if (!IsKeyName(name))
        return Fail("key: unknown key '" + name +
                    "' (keys: 0-9, A-Z, F1-F12, Escape, Return, Space, Tab, Backspace, Delete, Left, Right, "
                    "Up, Down)");
    engine::InputEvent e;
    // Only the key going down is sent; no release follows.
    e.type = engine::InputEvent::Type::KeyDown;
    e.key = name;
    m_runner.Backend().Inject(e);
    m_runner.Frame();
    return true;
}

bool AutomationDriver::Pause() {
    Inject(engine::InputEvent::Type::Pause, m_pointer);
    m_runner.Frame();
    return true;
}

bool AutomationDriver::Resume() {
    Inject(engine::InputEvent::Type::Resume, m_pointer);
    m_runner.Frame();
    return true;
}

void AutomationDriver::Quit() {
    m_runner.Engine().Quit();
    // Ends RunText's loop after the current line, so the lines below a quit are not run.
    m_quit = true;
}

bool AutomationDriver::Screenshot(const std::filesystem::path& file) {
    // The backend answers with an error text, and an empty one means the picture was written.
    const std::string error = m_runner.Backend().Screenshot(file);
    if (!error.empty()) return Fail("screenshot: " + error);
    return true;
}

std::string AutomationDriver::DumpJson() const {
    return DumpState().dump(2);
}

Json AutomationDriver::DumpState(bool full) const {
    engine::Engine& e = m_runner.Engine();
    const engine::World& world = e.GetWorld();
    // The JSON type keeps keys in the order they are added, so time, frame and scene lead the
    // dump.
    Json dump;
    dump["time"] = world.Time().time;
    dump["frame"] = world.Time().frameCount;
    dump["scene"] = world.ActiveSceneName();
    if (full) dump["errors"] = e.LogLines().Errors();
    AddDumpSections(e, dump, full);
    return dump;
}

std::vector<std::string> AutomationDriver::ErrorsSince(size_t& cursor) const {
    return m_runner.Engine().LogLines().ErrorsSince(cursor);
}

double AutomationDriver::GameTime() const {
    return m_runner.Engine().GetWorld().Time().time;
}

glm::ivec2 AutomationDriver::ScreenSize() const {
    return m_runner.Engine().GetInput().ScreenSize();
}

std::string AutomationDriver::PressTakerAt(glm::vec2 point) const {
    // The scullery:: is needed: the bare name would find this member function instead of the free
    // one.
    engine::GameObject* taker = scullery::PressTakerAt(point);
    return taker ? taker->Path() : std::string();
}

std::string AutomationDriver::PressTakerOf(const std::string& path) const {
    engine::GameObject* object = m_runner.Engine().GetWorld().FindByPath(path);
    // An unknown path gives the same empty answer as an object whose press nobody takes, and sets
    // no error.
    engine::GameObject* taker = object ? PressTaker(*object) : nullptr;
    return taker ? taker->Path() : std::string();
}

// Lists the object and everything below it as one flat array, parents before their children; the
// nesting shows only in the paths. An empty string means failure, which cannot be mistaken for a
// tree, since even an empty array prints as "[]".
std::string AutomationDriver::TreeJson(const std::string& path) {
    engine::GameObject* root = m_runner.Engine().GetWorld().FindByPath(path);
    if (!root) {
        Fail("'" + path + "' names no object");
        return {};
    }
    Json out = Json::array();
    // A lambda has no name to call itself by, so it is passed to itself as self.
    auto visit = [&](engine::GameObject& go, auto& self) -> void {
        // A destroyed object is left out together with everything below it.
        if (!go.IsAlive()) return;
        Json node;
        node["path"] = go.Path();
        node["name"] = go.Name();
        node["active"] = go.ActiveInHierarchy();
        node["active_self"] = go.ActiveSelf();
        node["local_position"] = Vec(go.GetTransform()->LocalPosition());
        node["position"] = Vec(go.GetTransform()->Position());
        node["local_scale"] = Vec(go.GetTransform()->LocalScale());
        Json components = Json::array();
        for (const auto& c : go.Components())
            if (c->IsAlive()) components.push_back(ComponentName(*c));
        node["components"] = components;
        out.push_back(node);
        for (const auto& child : go.Children())
            self(*child, self);
    };
    visit(*root, visit);
    return out.dump(2);
}

bool AutomationDriver::WriteOrPrint(const std::string& text, const std::string& file) {
    // No file name means standard output.
    if (file.empty()) {
        std::cout << text << std::endl;
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    if (!(out << text << '\n')) return Fail("cannot write '" + file + "'");
    return true;
}

int AutomationDriver::RunFile(const std::filesystem::path& file) {
    const engine::FileText text = engine::ReadRegularFile(file);
    if (!text.text) {
        std::cerr << file.string() << ":0: cannot read the script: " << text.error << "\n";
        return 3;
    }
    return RunText(*text.text, file.string());
}

int AutomationDriver::RunText(std::string_view text, const std::string& sourceName) {
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size() && !m_quit && !m_runner.Engine().QuitRequested()) {
        // The last line may lack a newline: find then gives npos, which min turns into the text's
        // size. In "tap A\nup" the first line ends at 5 and the second, from 6, at 8.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so the number printed matches the one an editor
        // shows.
        ++lineNumber;
        // A # cuts the line wherever it stands, even inside a word, so no argument can contain
        // one.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::string& cmd = w[0];
        // The bounds leave out the command word itself. On a wrong count it sets the error, so the
        // && chains below can stop without adding one.
        auto args = [&](size_t min, size_t max) {
            if (w.size() - 1 < min || w.size() - 1 > max) {
                m_error = cmd + ": wrong number of arguments";
                return false;
            }
            return true;
        };
        float f = 0;
        bool ok = false;
        // A fraction is dropped by the conversion: "frames 2.5" runs 2 frames.
        if (cmd == "frames") {
            // Checked as a float first: a count past int's range cannot be converted at all.
            if (args(1, 1))
                ok = !ParseFloat(w[1], f)                  ? Fail("frames: N must be a number")
                     : !(f >= 0.0f && f <= kMaxFrameCount) ? Fail("frames: N must be from 0 to 1000000000")
                                                           : Frames(static_cast<int>(f));
        } else if (cmd == "wait") {
            ok = args(1, 1) && (ParseFloat(w[1], f) ? Wait(f) : Fail("wait: S must be a number"));
        } else if (cmd == "tap") {
            ok = args(1, 1) && Tap(w[1]);
        } else if (cmd == "down") {
            ok = args(1, 1) && Down(w[1]);
        } else if (cmd == "down-at" || cmd == "move-at") {
            float x = 0, y = 0;
            ok = args(2, 2) && ParseFloat(w[1], x) && ParseFloat(w[2], y);
            // A wrong argument count has already set its own message, which this must not
            // overwrite. The test relies on m_error being cleared after every line that succeeds.
            if (!ok && m_error.empty()) m_error = cmd + ": X and Y must be numbers";
            if (ok) ok = cmd == "down-at" ? DownAt({x, y}) : MoveAt({x, y});
        } else if (cmd == "move") {
            ok = args(1, 1) && Move(w[1]);
        } else if (cmd == "up") {
            ok = args(0, 0) && Up();
        } else if (cmd == "hold") {
            ok = args(2, 2) && (ParseFloat(w[2], f) ? Hold(w[1], f) : Fail("hold: S must be a number"));
        } else if (cmd == "slide") {
            ok = args(1, 1000) && Slide(std::vector<std::string>(w.begin() + 1, w.end()));
        } else if (cmd == "key") {
            ok = args(1, 1) && Key(w[1]);
        } else if (cmd == "pause") {
            ok = args(0, 0) && Pause();
        } else if (cmd == "resume") {
            ok = args(0, 0) && Resume();
        } else if (cmd == "quit") {
            ok = args(0, 0);
            if (ok) Quit();
        } else if (cmd == "dump") {
            ok = args(0, 1) && WriteOrPrint(DumpJson(), w.size() > 1 ? w[1] : "");
        } else if (cmd == "tree") {
            if (args(1, 2)) {
                const std::string tree = TreeJson(w[1]);
                // An empty tree means TreeJson has already recorded why, and nothing is written.
                ok = !tree.empty() && WriteOrPrint(tree, w.size() > 2 ? w[2] : "");
            }
        } else if (cmd == "screenshot") {
            ok = args(1, 1) && Screenshot(w[1]);
        } else if (cmd == "arm-kill" || cmd == "disarm-kill") {
            // A test hook (docs/storage.md, "Kill points"): a script without the environment that switches
            // it on cannot reach it.
            engine::KillAtWrite& hook = engine::KillAtWrite::Get();
            ok = args(0, 0) && (hook.Enabled() || Fail(cmd + ": the write-kill test hook is off (start with "
                                                             "SCULLERY_KILL_AT_WRITE=N)"));
            if (ok && cmd == "arm-kill") hook.Arm();
            if (ok && cmd == "disarm-kill") hook.Disarm();
        } else {
            // ok is still false here, so an unknown command stops the script like a failed one.
            m_error = "unknown command '" + cmd + "'";
        }
        // The first failing line ends the script, and the lines after it are not run.
        if (!ok) {
            std::cerr << sourceName << ":" << lineNumber << ": " << m_error << "\n";
            return 3;
        }
        m_error.clear();
        if (end == text.size()) break;
    }
    // Also reached when the script or the game asked to quit with lines still left, which counts
    // as success.
    return 0;
}

}  // namespace scullery
