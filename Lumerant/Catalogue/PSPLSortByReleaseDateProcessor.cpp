#include "PSPLSortByReleaseDateProcessor.h"

PSProductListPtr PSPLSortByReleaseDateProcessor::Process(PSProductListPtr list)
{
    return list->Sorted([](PSProductPtr a, PSProductPtr b) {
        const QDateTime& first = a->GetReleaseDate();
        const QDateTime& second = b->GetReleaseDate();
        if (!first.isValid() || !second.isValid())
            return first.isValid() && !second.isValid();
        return first > second;
    });
}
