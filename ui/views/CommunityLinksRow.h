#pragma once

#include <QWidget>

namespace ornivel {

class Button;

// The row of community links under a start page: Discord and Instagram pills, each opening the
// address the deployment's settings hold for it.
class CommunityLinksRow : public QWidget {
    Q_OBJECT
public:
    explicit CommunityLinksRow(QWidget* parent = nullptr);

    Button* discordButton() const { return m_discord; }
    Button* instagramButton() const { return m_instagram; }

private:
    Button* addLink(const char* name, const QString& title);

    Button* m_discord = nullptr;
    Button* m_instagram = nullptr;
};

} // namespace ornivel
