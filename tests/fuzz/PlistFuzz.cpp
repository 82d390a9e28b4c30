// XML property lists as the catalogue and downloaded scenes bring them: read
// whole or refused with a reason.
#include <PlistReader.h>

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QXmlStreamReader xml(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    PlistReader reader;
    if (reader.Read(xml))
        reader.Root().toString();
    return 0;
}
