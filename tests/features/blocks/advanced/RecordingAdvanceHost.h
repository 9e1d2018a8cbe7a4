/*
 * Turns callbacks of TTIAdvanceDelegate into short lines of text in one shared list, events. A
 * test can then compare a run of reports, order included, with a list of strings. The pin
 * callbacks share the pin() helper, the others append their own line. Nothing here empties the
 * list, so a test that wants only its later reports has to clear it.
 */
#pragma once

#include "features/blocks/advanced/TTIAdvanceDelegate.h"

#include <QObject>
#include <QStringList>

namespace ornivel::test {

// Writes each report of the advanced-settings sheet as one line, in arrival order.
struct RecordingAdvanceHost : QObject, TTIAdvanceDelegate {
    void advanceAspectRatioPinChanged(bool p) override { pin("aspectRatio", p); }
    void advanceNegativePromptPinChanged(bool p) override { pin("negativePrompt", p); }
    void advanceCFGPinChanged(bool p) override { pin("cfg", p); }
    void advanceSeedPinChanged(bool p) override { pin("seed", p); }
    void advanceHighResPinChanged(bool p) override { pin("highRes", p); }
    void advanceStepsPinChanged(bool p) override { pin("steps", p); }
    void advanceUnclipPinChanged(bool p) override { pin("unclip", p); }
    void advanceAspectRatioChanged(const QString& r) override { events << "aspectRatio " + r; }
    void advanceNegativePromptChanged(const QString& t) override { events << "negativePrompt " + t; }
    void advanceSeedChanged(std::optional<quint64> s) override
    {
        // Seed 0 is written as "seed 0", distinct from "seed none" for an empty optional.
        events << "seed " + (s ? QString::number(*s) : QStringLiteral("none"));
    }
    // In the default number format 12.0f gives "cfg 12" and 7.5f gives "cfg 7.5".
    void advanceCFGChanged(float v) override { events << "cfg " + QString::number(v); }
    void advanceHighResChanged(bool on) override { events << QStringLiteral("highRes %1").arg(on); }
    void advanceSettingsUpdated(bool u) override { events << QStringLiteral("updated %1").arg(u); }
    void advanceStepsChanged(int s) override { events << "steps " + QString::number(s); }
    void advanceNegativeTagsChanged(const QStringList& t) override { events << "tags " + t.join(','); }
    void advanceUnclipImageChanged(const std::optional<Image>& i) override
    {
        // Records only whether there is an image, as 1 or 0, not which one.
        events << QStringLiteral("unclip %1").arg(i.has_value());
    }
    void advanceFixedSeedChanged(bool f) override { events << QStringLiteral("fixedSeed %1").arg(f); }
    void advanceSettingsWillDisappear() override { events << QStringLiteral("willDisappear"); }

    // pin("cfg", true) gives "pin cfg 1", since arg() writes a bool as a number.
    void pin(const char* name, bool pinned) { events << QStringLiteral("pin %1 %2").arg(QString::fromLatin1(name)).arg(pinned); }
    QStringList events;
};

} // namespace ornivel::test
