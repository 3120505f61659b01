/*
 * Takes an exclusive flock on a file in the data folder on construction and gives it up on
 * destruction. A refusal is not thrown but left in m_state and m_problem. m_fd stays open only
 * while the lock is held, because closing it releases the lock.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

DataFolderLock::DataFolderLock(std::string folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string file = (std::filesystem::path(folder) / "glimmerdrop.lock").string();
    // Without O_CLOEXEC a program started from this process would inherit the descriptor and could
    // keep the lock alive. The file is not truncated here, as it may hold another process's
    // number.
    m_fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        m_problem = "the data folder '" + folder + "' cannot hold a lock file (" +
                    std::strerror(errno) + ")";
        return;
    }
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        m_problem = taken ? "the data folder '" + folder +
                                "' is in use by another Glimmerdrop process"
                          : "the data folder '" + folder + "' cannot be locked (" +
                                std::strerror(errno) + ")";
        char pid[32] = {};
        if (taken && pread(m_fd, pid, sizeof pid - 1, 0) > 0)
            m_problem += " (process " + std::string(pid, strcspn(pid, "\n")) + ")";
        m_state = taken ? State::InUse : State::Unusable;
        close(m_fd);
        m_fd = -1;
        return;
    }
    // Who holds it, for the message of the process that is turned away; the lock holds without.
    const std::string pid = std::to_string(getpid()) + "\n";
    [[maybe_unused]] const bool noted =
        ftruncate(m_fd, 0) == 0 && pwrite(m_fd, pid.data(), pid.size(), 0) > 0;
    m_state = State::Held;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) close(m_fd);
}
