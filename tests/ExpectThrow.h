// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// EXPECT_THROW_MSG(statement, type, message): the statement throws `type` whose what() is
// `message`; anything else fails the test and says what happened. Streams like EXPECT_EQ.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>

namespace velmarin::testing {

//! "<type>: <what()>" of what `statement` throws, or what else happened.
template <class Expected>
std::string Thrown(const char* typeName, const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const Expected& e) {
        return std::string(typeName) + ": " + e.what();
    } catch (const std::exception& e) {
        return std::string("another exception: ") + e.what();
    }
    return "nothing thrown";
}

} // namespace velmarin::testing

#define EXPECT_THROW_MSG(statement, type, message)                                                 \
    EXPECT_EQ(::velmarin::testing::Thrown<type>(#type, [&] { statement; }),                        \
              std::string(#type ": ") + (message))                                                 \
        << #statement
