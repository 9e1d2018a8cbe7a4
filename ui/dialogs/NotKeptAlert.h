#pragma once

#include <QString>

namespace ornivel {

struct FileNotWritten;
class ViewController;

// Says that a result on show could not be kept, and why: a full disk and the folder on it, or the
// system's reason. One at a time: while one is up, another failure adds nothing to it.
class NotKeptAlert {
public:
    static QString title();
    // For one picture on show, or for the given number of them (a batch's).
    static QString message(const FileNotWritten& why, int pictures = 1);
    static void show(ViewController& on, const FileNotWritten& why, int pictures = 1);
};

} // namespace ornivel
