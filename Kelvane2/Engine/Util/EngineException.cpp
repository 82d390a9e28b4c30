#include "EngineException.h"

void ThrowEngineException(int code, const std::string& description, const std::string& source, const char* file,
                          long line)
{
    Ogre::ExceptionFactory::throwException(static_cast<Ogre::Exception::ExceptionCodes>(code), description,
                                           source, file, line);
}

int GetEngineErrorCode(const Ogre::Exception& exception)
{
    if (dynamic_cast<const Ogre::IOException*>(&exception))
        return ENGINE_ERR_CANNOT_WRITE_TO_FILE;
    if (dynamic_cast<const Ogre::InvalidStateException*>(&exception))
        return ENGINE_ERR_INVALID_STATE;
    if (dynamic_cast<const Ogre::InvalidParametersException*>(&exception))
        return ENGINE_ERR_INVALIDPARAMS;
    if (dynamic_cast<const Ogre::RenderingAPIException*>(&exception))
        return ENGINE_ERR_RENDERINGAPI_ERROR;
    if (dynamic_cast<const Ogre::ItemIdentityException*>(&exception))
        return ENGINE_ERR_DUPLICATE_ITEM;
    if (dynamic_cast<const Ogre::FileNotFoundException*>(&exception))
        return ENGINE_ERR_ITEM_NOT_FOUND;
    if (dynamic_cast<const Ogre::InternalErrorException*>(&exception))
        return ENGINE_ERR_INTERNAL_ERROR;
    if (dynamic_cast<const Ogre::RuntimeAssertionException*>(&exception))
        return ENGINE_ERR_RT_ASSERTION_FAILED;
    if (dynamic_cast<const Ogre::UnimplementedException*>(&exception))
        return ENGINE_ERR_NOT_IMPLEMENTED;
    if (dynamic_cast<const Ogre::InvalidCallException*>(&exception))
        return ENGINE_ERR_INVALID_CALL;
    return ENGINE_ERR_INTERNAL_ERROR;
}
