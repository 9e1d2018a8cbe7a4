#pragma once

#include <QString>
#include <QWidget>

namespace ornivel {
class ImageView;
class Label;

// The entry row that opens a screen's advanced settings. Its dot (pinkView) marks settings in
// use; the host shows or hides it together with isUsed and attaches the tap that opens them.
class ChooseSettingView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeight = 48;
    static constexpr double kDotSize = 8;

    explicit ChooseSettingView(QWidget* parent = nullptr);

    QWidget* pinkView() const { return m_pinkView; }
    QWidget* containerView() const { return m_containerView; }
    Label* titleLabel() const { return m_titleLabel; }
    QString xibID() const { return m_xibID; }
    bool isUsed() const { return m_isUsed; }
    void setIsUsed(bool used) { m_isUsed = used; }

    QSize sizeHint() const override { return {358, int(kHeight)}; }

private:
    QWidget* loadContent();

    QWidget* m_pinkView = nullptr;
    QWidget* m_containerView = nullptr;
    Label* m_titleLabel = nullptr;
    QString m_xibID = QStringLiteral("ChooseSettingView");
    bool m_isUsed = false;
};

} // namespace ornivel
