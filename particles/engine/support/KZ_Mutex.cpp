/*
 * Wraps a pthread mutex whose attributes are fixed at creation. Until `init` has succeeded, `lock`
 * and `unlock` fail with the text for EINVAL, and the destructor leaves the mutex alone.
 */
#include "particles/engine/support/KZ_Mutex.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Takes the error as an argument because pthread functions return it and don't set errno.
bool succeeded(int error, const char* prefix, const char* ending = "") {
    if (error != 0)
        std::fprintf(stderr, "%s%s%s", prefix, std::strerror(error), ending);
    return error == 0;
}

bool configure(pthread_mutexattr_t* attributes, bool processShared, bool priorityInherit, bool recursive) {
    if (recursive && pthread_mutexattr_settype(attributes, PTHREAD_MUTEX_RECURSIVE) != 0)
        return false;
    if (pthread_mutexattr_setpshared(attributes, processShared ? PTHREAD_PROCESS_SHARED : PTHREAD_PROCESS_PRIVATE) != 0)
        return false;
    const int protocol = priorityInherit ? PTHREAD_PRIO_INHERIT : PTHREAD_PRIO_NONE;
    return succeeded(pthread_mutexattr_setprotocol(attributes, protocol), "Error:KZ_Mutex::init", "\n");
}

} // namespace

KZ_Mutex::~KZ_Mutex() {
    if (m_initialised)
        pthread_mutex_destroy(&m_mutex);
}

bool KZ_Mutex::init(bool processShared, bool priorityInherit, bool recursive) {
    pthread_mutexattr_t attributes;
    // The attributes are initialised last, so that this early return leaves none to destroy.
    if (m_initialised || (processShared && priorityInherit) || pthread_mutexattr_init(&attributes) != 0)
        return false;
    // If an attribute is refused, no mutex is created and `init` may be tried again.
    m_initialised = configure(&attributes, processShared, priorityInherit, recursive) &&
                    pthread_mutex_init(&m_mutex, &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
    return m_initialised;
}

bool KZ_Mutex::lock() {
    return succeeded(m_initialised ? pthread_mutex_lock(&m_mutex) : EINVAL, "KZ_Mutex::lock ");
}

bool KZ_Mutex::unlock() {
    return succeeded(m_initialised ? pthread_mutex_unlock(&m_mutex) : EINVAL, "KZ_Mutex::unlock ");
}
