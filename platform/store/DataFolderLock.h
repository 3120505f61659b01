#pragma once

#include <string>

/// An advisory lock on the game's data folder, held for the life of the object, so that two
/// processes never play on one stored credit (the last writer would undo the other's play). The
/// system drops the lock when the process ends, however it ends.
class DataFolderLock {
public:
    enum class State {
        Held,       ///< this process holds the folder
        InUse,      ///< another process holds it
        Unusable,   ///< the folder cannot be made or locked; the store will say why
    };

    /// Takes the lock file "glimmerdrop.lock" in `folder` (making both as needed) without waiting.
    explicit DataFolderLock(std::string folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State GetState() const { return m_state; }
    /// Why the lock is not held, for a message that names the folder.
    const std::string& Problem() const { return m_problem; }

private:
    int m_fd = -1;
    State m_state = State::Unusable;
    std::string m_problem;
};
