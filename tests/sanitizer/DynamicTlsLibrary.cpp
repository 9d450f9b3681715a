// SPDX-License-Identifier: GPL-3.0-or-later
// A loadable library with a small thread-local block, as Qt's plugins and the libraries they
// load have: each thread that touches it gets the block from malloc (dynamic TLS).

namespace {
struct TBlock
{
    long words[4];
};
thread_local TBlock block;
} // namespace

extern "C" char* TouchBlock()
{
    block.words[0] = 1;
    return reinterpret_cast<char*>(&block);
}
