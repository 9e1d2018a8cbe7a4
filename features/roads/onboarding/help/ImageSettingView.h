#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QBoxLayout;

namespace ornivel {

class GestureRecognizer;
class ImageView;
class Label;

// One format row of the image-settings sheet and the format picker: a title, a subtitle and a
// trailing tick on a rounded card. It reads as one choice among the formats, checked while
// its tick shows.
class ImageSettingView : public QWidget {
    Q_OBJECT
public:
    explicit ImageSettingView(QWidget* parent = nullptr);

    Label* subtitleLabel() const;
    Label* titleLabel() const;
    ImageView* trailingImageView() const;
    QWidget* contentView() const { return m_contentView; }

    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected) { m_isSelected = selected; }
    // The tick "primaryCheck" while selected, hidden otherwise.
    virtual void updateSelectionState();

    // A row named so, added to a screen's column (or a group's).
    static ImageSettingView* addRow(QBoxLayout* column, QWidget* parent, const QString& objectName);
    // The group the format rows go in, named as the screen's title names the choice; its column
    // through rows.
    static QWidget* addGroup(QBoxLayout* column, QWidget* parent, const QString& name, QBoxLayout** rows);
    // What both format screens do when they load: the JPG and PNG titles and subtitles, the
    // ticks hidden, and one tap recognizer per row reporting to onTap.
    static void setupFormatRows(ImageSettingView* jpg, ImageSettingView* png, std::function<void(GestureRecognizer&)> onTap);

protected:
    // The row reads checked while its tick shows, however the screen shows it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Label> m_subtitleLabel;
    QPointer<Label> m_titleLabel;
    bool m_isSelected = false;
    QPointer<ImageView> m_trailingImageView;
    QPointer<QWidget> m_contentView;
};

} // namespace ornivel
