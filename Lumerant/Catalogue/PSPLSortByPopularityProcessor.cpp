#include "PSPLSortByPopularityProcessor.h"

#include <QSettings>

#include <algorithm>

PSPLSortByPopularityProcessor::PSPLSortByPopularityProcessor()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Product Selection"));
    // A one-element list comes back from the settings file as plain text.
    for (const QString& element : settings.value(QStringLiteral("PSWallpapersOrder")).toStringList())
    {
        bool ok = false;
        const int id = element.toInt(&ok);
        if (ok)
            m_Order.push_back(id);
    }
}

PSProductListPtr PSPLSortByPopularityProcessor::Process(PSProductListPtr list)
{
    return list->Sorted([this](PSProductPtr a, PSProductPtr b) { return Position(a->GetId()) < Position(b->GetId()); });
}

size_t PSPLSortByPopularityProcessor::Position(int productId) const
{
    return static_cast<size_t>(std::find(m_Order.begin(), m_Order.end(), productId) - m_Order.begin());
}
