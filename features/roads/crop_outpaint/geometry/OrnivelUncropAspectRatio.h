#pragma once

#include <QString>

namespace ornivel {

// A ratio of the uncrop canvas; original carries the picture's width / height.
class OrnivelUncropAspectRatio {
public:
    enum class Kind { original, free, square, ar4to5, ar4to3, ar3to2, ar16to9 };

    static OrnivelUncropAspectRatio original(double ratio) { return OrnivelUncropAspectRatio(Kind::original, ratio); }
    static OrnivelUncropAspectRatio free() { return OrnivelUncropAspectRatio(Kind::free); }
    static OrnivelUncropAspectRatio square() { return OrnivelUncropAspectRatio(Kind::square); }
    static OrnivelUncropAspectRatio ar4to5() { return OrnivelUncropAspectRatio(Kind::ar4to5); }
    static OrnivelUncropAspectRatio ar4to3() { return OrnivelUncropAspectRatio(Kind::ar4to3); }
    static OrnivelUncropAspectRatio ar3to2() { return OrnivelUncropAspectRatio(Kind::ar3to2); }
    static OrnivelUncropAspectRatio ar16to9() { return OrnivelUncropAspectRatio(Kind::ar16to9); }

    Kind kind() const { return m_kind; }
    bool isFree() const { return m_kind == Kind::free; }
    // Width / height; 0 for free.
    double value() const;
    // Localised for original, free and square; the numeric names as they stand.
    QString name() const;
    QString iconName() const;

    // Two originals are equal when their ratios are.
    bool operator==(const OrnivelUncropAspectRatio& other) const
    {
        return m_kind == other.m_kind && (m_kind != Kind::original || m_ratio == other.m_ratio);
    }

private:
    explicit OrnivelUncropAspectRatio(Kind kind, double ratio = 0) : m_kind(kind), m_ratio(ratio) {}
    Kind m_kind;
    double m_ratio;
};

} // namespace ornivel
