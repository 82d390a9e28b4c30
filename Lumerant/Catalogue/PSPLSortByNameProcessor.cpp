#include "PSPLSortByNameProcessor.h"

PSProductListPtr PSPLSortByNameProcessor::Process(PSProductListPtr list)
{
    return list->Sorted([](PSProductPtr a, PSProductPtr b) { return a->GetName() < b->GetName(); });
}
