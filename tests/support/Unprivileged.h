#pragma once

#include "tests/support/ChildExit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ornivel::test {

namespace unprivileged_detail {
constexpr uid_t kNobody = 65534;
inline int giveToNobody(const char* path, const struct stat*, int, FTW*)
{
    return ::lchown(path, kNobody, kNobody) == 0 ? 0 : -1;
}
} // namespace unprivileged_detail

// Runs checks in a child process that, when the test runs as root, first gives folder to the
// unprivileged user nobody and becomes that user: a folder or file without write permission then
// refuses writes as it does for any user, where root's rights would ignore it. The child's failures
// are printed as they happen; the result says whether they all held. The folder stays nobody's.
inline ::testing::AssertionResult inUnprivilegedChild(const QString& folder, const std::function<void()>& checks)
{
    const bool root = ::geteuid() == 0;
    if (root && ::nftw(QFile::encodeName(folder).constData(), unprivileged_detail::giveToNobody, 16, FTW_PHYS) != 0)
        return ::testing::AssertionFailure() << "cannot give " << folder.toStdString() << " to nobody";
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) return ::testing::AssertionFailure() << "cannot fork";
    if (child == 0) {
        using unprivileged_detail::kNobody;
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) endChild(3);
        const bool failedBefore = ::testing::Test::HasFailure();
        checks();
        std::fflush(stdout);
        std::fflush(stderr);
        endChild(!failedBefore && ::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return ::testing::AssertionFailure() << "cannot become nobody";
    return ::testing::AssertionFailure() << "the unprivileged checks failed (status " << status << "); see above";
}

} // namespace ornivel::test
