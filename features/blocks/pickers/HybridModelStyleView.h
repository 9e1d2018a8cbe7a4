#pragma once

#include <QWidget>

namespace ornivel {

class ImageView;
class Label;

// One chip: an icon, the localised title of its kind and the current name, or an "Add Model" /
// "Add Style" invitation in the placeholder colour while there is none.
class HybridModelStyleView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit HybridModelStyleView(QWidget* parent = nullptr);

    const QString xibID = QStringLiteral("HybridModelStyleView");

    QString componentTitle() const { return m_componentTitle; }
    void setComponentTitle(const QString& title);
    QString name() const { return m_name; }
    void setName(const QString& name);

    QWidget* containerView() const { return m_containerView; }
    ImageView* iconImageView() const { return m_iconImageView; }
    Label* nameLabel() const { return m_nameLabel; }
    Label* titleLabel() const { return m_titleLabel; }

    virtual void showAddPlaceholder();

    QSize sizeHint() const override { return {170, kHeight}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the text, shortened with an ellipsis when the chip is too narrow for it.
    void showName(const QString& text);

    QString m_componentTitle;
    QString m_shown;
    QString m_name;
    QWidget* m_containerView;
    ImageView* m_iconImageView;
    Label* m_nameLabel;
    Label* m_titleLabel;
};

} // namespace ornivel
