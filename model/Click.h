// A click: two copies of its 36-byte header and its click number. Header set
// 1 belongs to the click file, set 2 to the event database.
//
// Header(set) picks a copy the way the GUI sees it: always set 1 while
// detecting (application mode 2); otherwise set 3 means the event storage of
// EventStorageParams, and the result is set 2 when that is 2, else set 1.
// Header(set) reads the application mode and the settings, so it belongs to
// the GUI thread; code on the detection thread uses HeaderSet(1), which
// names the copy outright.
#pragma once
#include "model/ClickHeader.h"

#include <cstdint>

class Click {
public:
    Click() = default;

    // The header copy chosen as described above (GUI thread).
    ClickHeader& Header(int set = 3);
    const ClickHeader& Header(int set = 3) const;
    // 1 or 2: the copy Header(set) would give.
    int ChosenSet(int set = 3) const;
    // A named copy, 1 or 2 (any other value gives set 1); any thread.
    ClickHeader& HeaderSet(int which) { return which == 2 ? set2_ : set1_; }
    const ClickHeader& HeaderSet(int which) const { return which == 2 ? set2_ : set1_; }

    // Copies a header into the chosen set, or with set 4 into both.
    void CopyHeader(const ClickHeader& header, int set);

    // The number when it is not negative, else the u16 at +0 of the current set.
    std::int32_t Number() const;
    void SetNumber(std::int32_t number) { number_ = number; }
    // The i32 number as set (-1: none); any thread.
    std::int32_t RawNumber() const { return number_; }

    // True for a header that is not a real click (Click::IsNotAClick).
    bool IsNotAClick(int set = 3) const { return Header(set).IsNotAClick(); }

private:
    std::uint16_t spare_ = 0;
    ClickHeader set1_;
    ClickHeader set2_;
    std::int32_t number_ = -1;
};

// The choice of Click::Header for an application mode and storage kind.
int ChooseHeaderSet(int set, int applicationMode, std::uint32_t storage);
