// A status bar: a message area on the left (a persistent text, such as the
// application mode, over which menu and tool-bar hints are shown while an
// item is highlighted) and text gadgets addressed by id, left to right in the
// order they were added. A gadget is as wide as its texts in the bar's
// font: at least the given number of characters and the widest sample text,
// and wider when it is given a longer text; it never cuts its text.
//
// Threads: GUI thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class StatusBar {
public:
    StatusBar();
    ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    void addTextGadget(std::uint32_t id, int widthInCharacters, const std::string& widestText = {});
    bool hasGadget(std::uint32_t id) const;
    // False when there is no gadget with that id.
    bool setText(std::uint32_t id, const std::string& text);
    std::string text(std::uint32_t id) const;

    void setMessage(const std::string& text);   // the persistent message
    void showHint(const std::string& hint);     // shown until clearHint()
    void clearHint();
    std::string shownMessage() const;           // what the message area shows now

    // The last texts (at most ShownTextsKept, oldest first) a gadget or the
    // message area has shown, each change once: a text that was shown only
    // briefly, between two rounds of event handling, stays readable here.
    static constexpr std::size_t ShownTextsKept = 32;
    std::vector<std::string> textsShown(std::uint32_t id) const;
    std::vector<std::string> messagesShown() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
