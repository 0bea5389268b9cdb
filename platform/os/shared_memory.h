// Named shared memory between the processes of one user: a POSIX shared-memory object named
// "/qx-<uid>-<escaped name>", created exclusively with mode 0600 and mapped whole. An object
// that is not this user's, or not mode 0600, is refused. Every holder keeps a shared lock on
// it; the object lives while any process holds it, and the last holder to close (the one that
// gets the exclusive lock) removes its name. Its maker holds it exclusively until it is sized.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "rtl/strings.h"

namespace os {

class TSharedMemory {
public:
    TSharedMemory() = default;
    ~TSharedMemory();
    TSharedMemory(const TSharedMemory&) = delete;
    TSharedMemory& operator=(const TSharedMemory&) = delete;

    // Opens the object of that name, or creates it size bytes long (zero-filled, its memory
    // reserved at once) when there is none; created says which. An object another process is
    // sizing is waited for, however long that takes; one left unsized by a maker that is gone
    // is removed and made afresh. False (and closed) when neither can be done, the memory
    // cannot be reserved (the name is then removed again), or the object is refused.
    bool Open(const rtl::String& name, size_t size, bool& created);
    // Unmaps and lets go; removes the name when no other holder is left.
    void Close();
    bool IsOpen() const { return base_ != nullptr; }
    uint8_t* Data() const { return base_; }
    // The size of the mapped object in bytes.
    size_t Size() const { return size_; }

private:
    int fd_ = -1;
    uint8_t* base_ = nullptr;
    size_t size_ = 0;
    std::string objectName_;
};

// The object name behind a name.
std::string SharedMemoryObjectName(const rtl::String& name);

// For tests: when set, Open calls it in a process that has just made an object, right after
// the exclusive create (locked false), and again holding the object exclusively just before
// sizing it (locked true).
using SharedMemoryMakerHookFn = void (*)(bool locked);
extern SharedMemoryMakerHookFn SharedMemoryMakerHook;

} // namespace os
