#include "SceneFileParser.h"

#include "EngineException.h"

#include "Scene.pb.h"

#include <google/protobuf/io/coded_stream.h>

void ParseSceneFile(ScenePack::Scene& scene, const uint8_t* data, uint64_t size)
{
    bool parsed = false;
    if (size <= kMaxSceneFileSize && (data || size == 0))
    {
        google::protobuf::io::CodedInputStream stream(data, static_cast<int>(size));
        stream.SetTotalBytesLimit(static_cast<int>(kMaxSceneFileSize));
        // The whole block is one message: a stray end-group tag is no end.
        parsed = scene.ParseFromCodedStream(&stream) && stream.ConsumedEntireMessage();
    }
    if (!parsed)
        ENGINE_EXCEPT(ENGINE_ERR_CANNOT_WRITE_TO_FILE, "FAILED to parse scene file.", "ParseSceneFile");
}
