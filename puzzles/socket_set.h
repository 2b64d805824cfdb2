#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orv {
class DisplayObject;
}

namespace puzzles {

// What a socket set uses of the running level.
class SocketHost {
  public:
    virtual ~SocketHost() = default;

    virtual bool flag(const std::string& name) const = 0;
    virtual void setFlag(const std::string& name, bool value) = 0;
    // The selected item's number, 0 when none.
    virtual int selectedItem() const = 0;
    virtual std::string sceneLabel() const = 0;
    // A child of the level by path ("puzzle/img1"), nullptr when it is not shown now.
    virtual orv::DisplayObject* find(const std::string& path) const = 0;
    // Spends an item: icon hidden, slot emptied, strip compacted.
    virtual void removeobj(int item) = 0;
    virtual void hideIcon(int item) = 0;
    // Stack items: whether every unit was collected, the units held, and taking one (the
    // counter drops, its text follows; the level spends the item at 0 if its rule says so).
    virtual bool stackComplete(int item) const = 0;
    virtual int stackCount(int item) const = 0;
    virtual void takeUnit(int item) = 0;
    virtual void interstitial() = 0;
    // Runs `fn` `ms` later on the level's clock (dropped with the level).
    virtual void later(int ms, std::function<void()> fn) = 0;
};

// What one socket takes.
enum class SocketKind {
    Single,     // one item, spent at the fill
    StackUnit,  // one unit of a stack item, only while the stack is complete
    Shared,     // one use of an item that serves several sockets: its icon is hidden at each
                // fill, and the item is spent when the last of its sockets is filled
    Counting,   // every unit of a stack item, one per use; full when the stack is empty
};

// How a filled socket looks.
enum class FilledLook {
    Frame,         // the look clip shows `frame`
    Opaque,        // the look clip is shown at alpha 1
    Hidden,        // the look clip is hidden
    FramePerUnit,  // counting socket: the look clip shows frame 1 + the units taken
};

struct Socket {
    std::string hotspot{};  // instance name of its use hotspot (sockets may share one; then
                            // the selected item tells them apart)
    int item = 0;
    std::string flag{};  // set when filled (counting socket: when its stack runs empty)
    SocketKind kind = SocketKind::Single;
    std::string look{};  // path from the level of the clip that shows it filled
    FilledLook filled = FilledLook::Frame;
    int frame = 2;
    int units = 0;                   // counting socket: the stack's target, for restoring the look
    int neededFrame = 0;             // the look clip must show this frame to take a fill (0: any)
    std::function<void()> effect{};  // the room's own effect of a fill, after the filled look
};

// A few sockets of the set that react on their own once they are all filled.
struct SocketGroup {
    std::vector<int> sockets{};  // indexes into the set's sockets
    std::string once{};          // "" = reacts at every check that finds it full
    std::function<void()> effect{};
};

// Where the completed set opens its container: the clip moves to `frame`, where it is shown.
struct OpenClip {
    std::string path{};  // "" = none
    int frame = 2;
};

struct SocketSetMember {
    std::vector<Socket> sockets{};
    std::vector<std::string> gates{};      // every one must be set before any socket takes a fill
    std::string scene{};                   // the scene the sockets must be shown in ("" = any)
    std::function<bool()> when{};          // any further test of the room
    int checkDelayMs = 100;                // 0: the group check runs at once
    std::string once{};                    // "" = the completion runs at every full check
    std::vector<int> spendAtCompletion{};  // items that leave the strip when the set opens
    OpenClip open{};
    bool interstitial = false;          // one interstitial request at the completion
    std::function<void()> completed{};  // the room's own effect, after the rest
    std::vector<SocketGroup> groups{};
};

// A group of use hotspots that together open one container. Each socket takes one item (or
// one unit, or one use); every fill schedules its own group check, and the check that first
// finds every socket filled opens the container, once when the set has a once flag. All state
// lives in the level's flags, so a set made again for a new scene entry carries on.
class SocketSet {
  public:
    SocketSet(SocketHost& host, SocketSetMember member);

    // Whether a tap on `hotspot` with the current selection would fill a socket.
    bool accepts(const std::string& hotspot) const;
    // Fills the socket a tap on `hotspot` reaches; false (and nothing changed) when refused.
    // In order: socket flag, the spend, the filled look, the socket's own effect, then the
    // group check (at once or scheduled).
    bool fill(const std::string& hotspot);
    // The group check (what a fill schedules).
    void check();
    // Re-applies every filled socket's look and the open frame (scene entry).
    void restore();

    bool filled(int socket) const;
    bool full() const;
    // Distinct hotspot names, in socket order (one use rule each).
    std::vector<std::string> hotspots() const;
    const SocketSetMember& member() const { return member_; }

  private:
    int socketFor(const std::string& hotspot) const;
    bool takes(const Socket& s) const;
    void spend(const Socket& s);
    void showFilled(const Socket& s);
    bool groupFull(const std::vector<int>& sockets) const;

    SocketHost& host_;
    SocketSetMember member_;
};

}  // namespace puzzles
