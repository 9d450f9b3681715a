// SPDX-License-Identifier: GPL-3.0-or-later
// A process that ends while a thread holds a dynamic TLS block: the thread first makes `n`
// allocations of the block's size, so that across n = 0, 1, 2 … the block lands on every
// 64-byte place of a page, then touches the library's thread-local block, prints the block's
// offset in its page and waits; the process ends with it alive, and LeakSanitizer scans it.
// (GCC 12's sanitizer runtime takes a block at offset 16 for one with a glibc 2.19 header and
// reads the words before it as the block's extent: its leak check then dies, "Tracer caught
// signal 11", unless intercept_tls_get_addr=0.)

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
char* (*touch)() = nullptr;
int count = 0;
sem_t ready;
void* kept[1000]; // no destructor: kept until the leak check

void* Hold(void*)
{
    for (int i = 0; i < count && i < 1000; ++i)
        kept[i] = std::malloc(32);
    const char* block = touch();
    std::printf("%u\n", unsigned(reinterpret_cast<std::uintptr_t>(block) % 4096));
    std::fflush(stdout);
    sem_post(&ready);
    for (;;)
        pause();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    void* library = dlopen(argv[1], RTLD_NOW);
    if (!library)
        return 2;
    touch = reinterpret_cast<char* (*)()>(dlsym(library, "TouchBlock"));
    count = std::atoi(argv[2]);
    sem_init(&ready, 0, 0);
    pthread_t thread;
    pthread_create(&thread, nullptr, Hold, nullptr);
    sem_wait(&ready);
    return 0; // the leak check runs now, the thread alive
}
