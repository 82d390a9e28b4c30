#pragma once

#include <OgreException.h>

#include <string>

// Engine exception codes as the engine's callers know them. The numbering
// follows the 3D engine's exception list; "item not found" is the code that
// resource look-ups report.
enum EngineErrorCode
{
    ENGINE_ERR_CANNOT_WRITE_TO_FILE = 0,
    ENGINE_ERR_INVALID_STATE = 1,
    ENGINE_ERR_INVALIDPARAMS = 2,
    ENGINE_ERR_RENDERINGAPI_ERROR = 3,
    ENGINE_ERR_DUPLICATE_ITEM = 4,
    ENGINE_ERR_ITEM_NOT_FOUND = 5,
    ENGINE_ERR_INTERNAL_ERROR = 6,
    ENGINE_ERR_RT_ASSERTION_FAILED = 7,
    ENGINE_ERR_NOT_IMPLEMENTED = 8,
    ENGINE_ERR_INVALID_CALL = 9,
};

// Throws the 3D engine's exception with the given code, description and source.
[[noreturn]] void ThrowEngineException(int code, const std::string& description, const std::string& source,
                                       const char* file, long line);

// The code an engine exception was raised with (its type carries it).
int GetEngineErrorCode(const Ogre::Exception& exception);

#define ENGINE_EXCEPT(code, desc, src) ThrowEngineException((code), (desc), (src), __FILE__, __LINE__)
