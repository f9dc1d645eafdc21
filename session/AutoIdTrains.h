// The on-line train identification, click by click: for each new click it
// decides whether the click is an echo of a recent one, whether it
// continues a train, or whether, paired with an earlier click, it is strong
// enough evidence in the bearing/ICI histogram to start or resume a train.
// Trains that are classified, and classified trains that end, are sent to
// the logging program.
//
// What a click's header receives: an echo takes the colour code of the
// click it echoes and the Echo flag; a click appended at a train's end, the
// two clicks of a new pair and every click filled in before a new train
// take its code and event number; every other click keeps 0 and 0.
//
// The trains themselves are the one list of VCEvent; this object holds the
// histogram of the current run (none before the first start) and how
// trains are sent. Clicks are walked from newer to older through the click
// list, so a click must be linked as newest before it comes here.
//
// Threads: GUI thread only.
#pragma once
#include "session/IdHisto.h"
#include "session/VCEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class OldClick;

class AutoIdTrains {
public:
    // Sends a train's 82-byte record; by default the session listener's
    // SendTrain, which the program pokes over DDE.
    using Sender = std::function<void(const VCEventBase&)>;
    AutoIdTrains();
    explicit AutoIdTrains(Sender send);

    void SetSender(Sender send) { send_ = std::move(send); }
    // A fresh, empty histogram from the settings (any old one goes).
    void NewHistogram(const AutoIdParams& params);
    IdHisto* Histogram() const { return histo_.get(); }

    // Handles a new click; ignored while there is no histogram or no sample
    // rate. Gives the bearing row to show again when a pair of the click
    // failed the peak test.
    std::optional<int> NewClick(OldClick& n);
    // The train that a click may resume after a silence of at least three of
    // its intervals and less than ten seconds, ended trains included.
    VCEvent* FindTrain(const OldClick& n) const;
    // A train of the pair with the code, its clicks labelled, and the older
    // clicks of its intervals filled in before it.
    VCEvent& NewTrain(OldClick& e, OldClick& n, std::int16_t code);
    // Ends the trains without an appended click for more than ms
    // milliseconds (wrap-safe on the 32-bit tick), announcing classified ones.
    void CloseIdleTrains(std::uint32_t ms);
    // Ends every train not yet ended, announcing classified ones.
    void EndAllTrains();

private:
    bool IsEcho(OldClick& n) const;
    void EndTrain(VCEvent& train);
    void Send(const VCEvent& train) const;

    Sender send_;
    std::unique_ptr<IdHisto> histo_;
};

// The next train code: 1, 2, ..., 24, 1, ... for the whole run.
std::int16_t NextTrainNumber();
