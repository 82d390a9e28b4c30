#include "PSPLDefaultProcessor.h"

PSProductListPtr PSPLDefaultProcessor::Process(PSProductListPtr list)
{
    return list;
}
