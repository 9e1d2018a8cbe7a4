#pragma once

#include <QString>

namespace ornivel {

// What a screen reader calls a result picture: its place among the results and the prompt it was
// made from ("Result 2 of 4: a red fox in the snow").
class ResultPictureName {
public:
    static QString of(qsizetype index, qsizetype count, const QString& prompt);
    // What is said of pictures that came beside the one on show ("2 more results").
    static QString more(qsizetype count);
};

} // namespace ornivel
