#pragma once

#include "data/records/NewFeature.h"
#include "platform/kit/lists/TableViewCell.h"

namespace ornivel {

class FeatureVideoView;
class Label;

// One announced feature in the list: its video, playing in place and starting again at its own
// end while online, with its name, date-and-version line and description.
class WhatsNewTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("WhatsNewTableViewCell");
    static constexpr int kVideoHeight = 200;

    explicit WhatsNewTableViewCell(QWidget* parent = nullptr);

    FeatureVideoView* videoView() const { return m_videoView; }
    Label* titleLabel() const { return m_titleLabel; }
    Label* dateVersionLabel() const { return m_dateVersionLabel; }
    Label* discriptionLabel() const { return m_discriptionLabel; }

    void configure(const NewFeature& feature);
    void loadVideo(const NewFeature& feature);
    void didBecameActive();
    static double rowHeight(const NewFeature& feature, double width);

private:
    void setupCell();

    FeatureVideoView* m_videoView = nullptr;
    Label* m_titleLabel = nullptr;
    Label* m_dateVersionLabel = nullptr;
    Label* m_discriptionLabel = nullptr;
};

} // namespace ornivel
