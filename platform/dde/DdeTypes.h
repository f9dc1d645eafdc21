// What a DDE conversation carries: names, data and the transactions that a
// program's DDE callback sees. Data is any bytes (a record need not be text);
// names (service, topic, item) compare without regard to ASCII case.
//
// Threads: value types; any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using DdeData = std::vector<std::uint8_t>;
// A conversation of this process's DDE instance; 0 is "none".
using DdeConversation = std::uint32_t;

// Data formats, with their usual numbers.
constexpr std::uint32_t CF_TEXT = 1;

enum class DdeKind : std::uint8_t {
    Connect = 1,   // server: a client asks for a conversation on the topic
    Request,       // server: the client wants the item's data
    Poke,          // server: the client hands data for the item
    Execute,       // server: the client hands a command (data)
    AdviseStart,   // server: the client wants the item's updates
    AdviseStop,    // server: the client no longer wants them
    AdviseData,    // client: an update of an item it advises on
    Complete,      // client: an asynchronous request or poke has ended
};

struct DdeTransaction {
    DdeKind kind = DdeKind::Connect;
    DdeConversation conversation = 0;   // client side: the conversation; server side: 0
    std::string service;
    std::string topic;
    std::string item;                   // empty for Connect and Execute
    std::uint32_t format = 0;
    std::optional<DdeData> data;        // Poke, Execute, AdviseData; Complete: the answer (none: failed)
    std::uint32_t transaction = 0;      // Complete: the id the asynchronous call returned
};

// The callback's answer: Connect, Poke, Execute and AdviseStart are accepted
// or not; Request gives data or none. Client-side transactions ignore it.
struct DdeAnswer {
    bool accepted = false;
    std::optional<DdeData> data;
};

bool sameDdeName(std::string_view a, std::string_view b);

// The bytes of a text, without a terminating zero.
DdeData ddeBytes(std::string_view text);

} // namespace plat
