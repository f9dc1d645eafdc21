// The two ends and the count of a process-wide doubly linked list whose
// nodes carry their own `next` and `previous` links (sections, GPS fixes,
// tracked clicks). Nodes append themselves when made and unlink themselves
// when deleted.
//
// Threads: whoever owns the list (the GUI thread for all of them).
#pragma once
#include <cstdint>

template <class Node>
struct ListLinks {
    Node* first = nullptr;
    Node* last = nullptr;
    std::uint32_t count = 0;

    void append(Node* node)
    {
        node->previous = last;
        node->next = nullptr;
        if (last)
            last->next = node;
        else
            first = node;
        last = node;
        ++count;
    }

    void unlink(Node* node)
    {
        if (node->previous)
            node->previous->next = node->next;
        else if (first == node)
            first = node->next;
        if (node->next)
            node->next->previous = node->previous;
        else if (last == node)
            last = node->previous;
        node->next = node->previous = nullptr;
        --count;
    }

    // Deletes every node for which drop(node) holds, from the first on.
    template <class Predicate>
    void deleteWhere(Predicate drop)
    {
        for (Node* node = first; node;) {
            Node* following = node->next;
            if (drop(node))
                delete node;
            node = following;
        }
    }
};
