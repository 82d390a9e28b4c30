#include "MonumentsKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "MonumentsKitWriter", MonumentsKit::Write);
}
