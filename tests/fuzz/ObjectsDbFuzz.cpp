// Objects databases ("objects.db", read through the engine's files): whatever
// the bytes, opening ends in an answer or in Ogre::Exception, a query in an
// answer or std::range_error (a label that is no UTF-8), and no read goes
// past the file's data.
#include "FuzzFolder.h"

#include <Orbelline/ObjectsDB/ObjectsDB.h>

#include <OgreException.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace
{
void AskEverything(Orbelline3D::CObjectsDB& db)
{
    for (const char* type : {"CITY", "STAR", "COUNTRY"})
    {
        const int32_t typeID = db.GetTypeID(type);
        db.GetTypeName(typeID);
        db.GetOrbellineObjectsWithType(typeID, true);
    }
    for (int32_t id : {10, 11, 20, 40})
    {
        try
        {
            db.GetObjectInfo(id);
        }
        catch (const std::range_error&)
        {
        }
        db.GetWeatherID(id);
        db.GetObjectCustomProperty(id);
    }
    db.GetObjectTypeList();
    db.GetTypeWeights();
    db.GetSplineObjectGroups();
    db.GetSplineObjectIDs("HG_Equator");
    db.GetObjectIDByName("Cologne");
    db.GetAllowedTypesForModeAndMap("Political", "Day");
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder::WithResourceFile("objects.db").Write("objects.db", data, size);
    try
    {
        Orbelline3D::CObjectsDB db("objects.db", "de");
        AskEverything(db);
    }
    catch (const Ogre::Exception&)
    {
    }
    catch (const std::range_error&)
    {
    }
    return 0;
}
