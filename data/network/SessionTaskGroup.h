#pragma once

#include <QSet>

namespace ornivel {

// Groups of running requests that callers cancel together.
enum class SessionTaskGroup {
    dataTasks,     // plain requests: every post and get
    uploadTasks,   // every multipart upload
    downloadTasks, // downloads
};

inline size_t qHash(SessionTaskGroup group, size_t seed = 0) noexcept
{
    return ::qHash(int(group), seed);
}

using SessionTaskGroups = QSet<SessionTaskGroup>;

inline const SessionTaskGroups allSessionTaskGroups{SessionTaskGroup::dataTasks, SessionTaskGroup::uploadTasks,
                                                    SessionTaskGroup::downloadTasks};

} // namespace ornivel
