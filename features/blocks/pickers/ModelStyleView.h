#pragma once

#include "features/blocks/pickers/ModelStyleViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QWidget>

namespace ornivel {

class HybridModelStyleView;

// The pair of chips on the input screens: the current style and the current model. A tap on a
// chip asks the delegate to open its picker; an empty name brings the chip's invitation back.
class ModelStyleView : public QWidget {
    Q_OBJECT
public:
    explicit ModelStyleView(QWidget* parent = nullptr);

    WeakDelegate<ModelStyleViewDelegate> delegate;
    const QString xibID = QStringLiteral("ModelStyleView");

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& name);
    QString modelName() const { return m_modelName; }
    void setModelName(const QString& name);

    HybridModelStyleView* styleView() const { return m_styleView; }
    HybridModelStyleView* modelView() const { return m_modelView; }
    QWidget* containerView() const { return m_containerView; }

    void updateChip(const QString& name, HybridModelStyleView* chip);

public slots:
    void StyleSelection();
    void ModelSelection();

private:
    QString m_styleName;
    QString m_modelName;
    QWidget* m_containerView;
    HybridModelStyleView* m_styleView;
    HybridModelStyleView* m_modelView;
};

} // namespace ornivel
