// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace velmarin {

//! Items that wait for an answer each (a key the screen reader may take) and go on in the order
//! they came: an item answered early waits for those before it, one taken goes nowhere. The
//! answers may come in any order; each belongs to its own item.
template <class Item> class TAnsweredInOrder
{
public:
    //! A new item, waiting; its number for the answer.
    std::uint64_t Add(Item item)
    {
        waiting_.push_back({++last_, std::move(item), TAnswer::None});
        return last_;
    }
    //! The answer for item `id` (taken: it goes nowhere); the items now free to go on, in order.
    //! An answer for an item not waiting any more changes nothing.
    std::vector<Item> Answer(std::uint64_t id, bool taken)
    {
        for (TWaiting& w : waiting_)
            if (w.id == id && w.answer == TAnswer::None)
                w.answer = taken ? TAnswer::Taken : TAnswer::On;
        std::vector<Item> on;
        while (!waiting_.empty() && waiting_.front().answer != TAnswer::None) {
            if (waiting_.front().answer == TAnswer::On)
                on.push_back(std::move(waiting_.front().item));
            waiting_.pop_front();
        }
        return on;
    }
    bool Empty() const { return waiting_.empty(); }

private:
    enum class TAnswer
    {
        None,
        Taken,
        On
    };
    struct TWaiting
    {
        std::uint64_t id;
        Item item;
        TAnswer answer;
    };
    std::deque<TWaiting> waiting_;
    std::uint64_t last_ = 0;
};

} // namespace velmarin
