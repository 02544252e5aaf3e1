#pragma once

#include <pthread.h>

/// A POSIX mutex, which exists once `init` has succeeded.
class KZ_Mutex {
public:
    constexpr KZ_Mutex() = default;
    KZ_Mutex(const KZ_Mutex&) = delete;
    KZ_Mutex& operator=(const KZ_Mutex&) = delete;
    virtual ~KZ_Mutex();

    /// Creates the mutex, once. It cannot be both shared between processes and priority-inheriting.
    bool init(bool processShared, bool priorityInherit, bool recursive);

    /// On failure these two write the system's error text to standard error.
    bool lock();
    bool unlock();

    bool isInitialised() const { return m_initialised; }

private:
    pthread_mutex_t m_mutex{};
    bool m_initialised = false;
};

/// The type of the global mutexes.
class KZ_MutexAuto final : public KZ_Mutex {};
