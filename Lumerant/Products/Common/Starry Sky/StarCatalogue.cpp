#include "Common/Starry Sky/StarCatalogue.h"

#include <TFile.h>

StarCatalogue::StarCatalogue(const std::string& fileName)
    : m_File(std::make_shared<TFile>(fileName, true))
{
    if (!m_File->data)
        return;
    // Records start every 92 bytes of a mapped or heap block: 4-byte aligned.
    const size_t count = static_cast<size_t>(m_File->size / kRecordSize);
    m_Records.reserve(count);
    for (size_t i = 0; i < count; ++i)
        m_Records.push_back(reinterpret_cast<const StarRecord*>(m_File->data + i * kRecordSize));
}
