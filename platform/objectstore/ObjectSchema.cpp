/*
 * Describes one stored class and checks that description. Construction accepts anything, and
 * validate() is the step that refuses bad names, keys and indexes, stopping at the first problem
 * it meets. Lookups by name are exact, while the duplicate checks ignore case.
 */
#include "platform/objectstore/ObjectSchema.h"

#include "platform/objectstore/ObjectStoreError.h"

#include <QRegularExpression>
#include <QSet>

namespace ornivel {

namespace {
bool isIdentifier(const QString& name)
{
    // One leading letter or underscore, then up to 63 letters, digits or underscores: "item_2"
    // passes, "2nd" and an empty name do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return pattern.match(name).hasMatch();
}

bool isKeyType(PropertyType type)
{
    return type == PropertyType::Integer || type == PropertyType::Text || type == PropertyType::Uuid;
}
} // namespace

ObjectSchema::ObjectSchema(QString className, QList<PropertySchema> properties, QList<Index> indexes)
    : m_className(std::move(className)), m_properties(std::move(properties)), m_indexes(std::move(indexes))
{
    // Built once so that rows can share this list as their layout; it has to follow the order of
    // the properties.
    m_names.reserve(m_properties.size());
    for (const PropertySchema& p : m_properties) m_names.append(p.name);
}

QString ObjectSchema::indexName(const Index& index) const
{
    // Class "Thing" with an index on "name" and "id" gives "Thing_name_id". The order of the
    // properties is part of the name.
    return m_className + QLatin1Char('_') + index.join(QLatin1Char('_'));
}

const PropertySchema* ObjectSchema::property(const QString& name) const
{
    const int index = indexOf(name);
    // Points into this schema's own list, so it must not be kept longer than the schema.
    return index < 0 ? nullptr : &m_properties[index];
}

int ObjectSchema::indexOf(const QString& name) const
{
    for (int i = 0; i < m_properties.size(); ++i) {
        if (m_properties[i].name == name) return i;
    }
    return -1;
}

const PropertySchema* ObjectSchema::primaryKey() const
{
    for (const PropertySchema& p : m_properties) {
        if (p.primaryKey) return &p;
    }
    // A class without a primary key is valid, so callers have to expect null.
    return nullptr;
}

Outcome<> ObjectSchema::validate() const
{
    const auto invalid = [this](const QString& why) {
        return Outcome<>::failure(ObjectStoreError::make(
            ObjectStoreError::InvalidSchema, QStringLiteral("class \"%1\": %2").arg(m_className, why)));
    };
    // SQLite reserves names that begin with "sqlite_" for itself, in any case.
    if (!isIdentifier(m_className) || m_className.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return invalid(QStringLiteral("the class name is not a plain identifier"));
    if (m_properties.isEmpty()) return invalid(QStringLiteral("no properties"));

    QSet<QString> seen;
    int keys = 0;
    for (const PropertySchema& p : m_properties) {
        if (!isIdentifier(p.name)) return invalid(QStringLiteral("property \"%1\" is not a plain identifier").arg(p.name));
        // SQLite compares column names without regard to case.
        const QString folded = p.name.toLower();
        if (folded == orderColumn().toLower()) return invalid(QStringLiteral("\"%1\" is reserved").arg(p.name));
        if (seen.contains(folded)) return invalid(QStringLiteral("property \"%1\" appears twice").arg(p.name));
        seen.insert(folded);
        if (p.primaryKey) {
            ++keys;
            if (p.optional || !isKeyType(p.type))
                return invalid(QStringLiteral("primary key \"%1\" must be a required integer, text or UUID").arg(p.name));
        }
    }
    if (keys > 1) return invalid(QStringLiteral("more than one primary key"));

    QSet<QString> indexNames;
    for (const Index& index : m_indexes) {
        if (index.isEmpty()) return invalid(QStringLiteral("an index without properties"));
        for (const QString& name : index) {
            // Case counts here: an index on "Name" is refused when the property is called "name".
            const PropertySchema* p = property(name);
            if (!p) return invalid(QStringLiteral("index on \"%1\", which is no property").arg(name));
            if (p->type == PropertyType::TextList) return invalid(QStringLiteral("index on the list \"%1\"").arg(name));
        }
        // Different indexes can join to one name: in class "Thing", an index on "a_b" and one on
        // "a" and "b" both give "Thing_a_b", and the second is refused. The same properties in
        // another order normally give another name and pass.
        const QString folded = indexName(index).toLower();
        if (indexNames.contains(folded)) return invalid(QStringLiteral("index \"%1\" appears twice").arg(indexName(index)));
        indexNames.insert(folded);
    }
    return Outcome<>::success({});
}

} // namespace ornivel
