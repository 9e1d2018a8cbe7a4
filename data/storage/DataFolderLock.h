#pragma once

#include <QString>

namespace ornivel {

// Tells whether other runs of the app use a data folder. Every run holds the lock file in the
// folder shared for as long as it runs; the system lets go of it when the process ends, a kill
// included, and no process the app starts inherits it. A run that can hold it alone knows that no
// other run uses the folder, so nothing in it is being written by anyone else.
class DataFolderLock {
public:
    enum class Hold {
        alone,        // no other run uses the folder
        inUse,        // another run holds it
        unavailable,  // the lock file cannot be made or locked (a read-only folder, say)
    };

    static QString fileName() { return QStringLiteral("ornivel.lock"); }

    // Over the lock file in folder; nothing is opened or locked yet.
    explicit DataFolderLock(QString folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    QString path() const { return m_path; }
    // Why the last step failed, for the console.
    QString errorString() const { return m_error; }

    // Holds the folder alone if no other run holds it; makes the folder and the file when missing.
    // Asked while this object holds it shared, the shared hold may be let go of when another run
    // holds it too; holdShared() takes it again.
    Hold tryHoldAlone();
    // Holds it shared with the other runs. A run holding it alone is let finish for up to
    // timeoutMs (its clean-up is brief); false when it still holds it then, or on an error.
    bool holdShared(int timeoutMs = 10'000);

private:
    bool open();

    QString m_path;
    QString m_error;
    int m_fd = -1;
};

} // namespace ornivel
