/*
 * Keeps the clicks in a doubly linked list: constructing one appends it, destroying one unlinks
 * it, and the two pointers below are its ends.
 */
#include "session/DatabaseClick.h"

namespace {

DatabaseClick* g_Head = nullptr;
DatabaseClick* g_Tail = nullptr;

} // namespace

DatabaseClick::DatabaseClick() : previous_(g_Tail)
{
    (g_Tail ? g_Tail->next_ : g_Head) = this;
    g_Tail = this;
}

DatabaseClick::~DatabaseClick()
{
    (previous_ ? previous_->next_ : g_Head) = next_;
    (next_ ? next_->previous_ : g_Tail) = previous_;
}

DatabaseClick* FirstDatabaseClick() { return g_Head; }

int CountDatabaseClicks()
{
    int count = 0;
    for (const DatabaseClick* click = g_Head; click; click = click->GetNext())
        ++count;
    return count;
}

// Each destructor moves g_Head to the next click, which ends the loop.
void DeleteAllDatabaseClicks()
{
    while (g_Head)
        delete g_Head;
}
