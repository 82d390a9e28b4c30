#include "WallpaperFactory.h"

#include "LMScreensaver.h"

#include "Astrolind/Astrolind/AstrolindWallpaper.h"
#include "Braziel/Braziel/BrazielWallpaper.h"
#include "Cairnfell/Cairnfell/CairnfellWallpaper.h"
#include "Cottage/Belvoren/BelvorenWallpaper.h"
#include "Cottage/Morrowick/MorrowickWallpaper.h"
#include "Cottage/Quillstead/QuillsteadWallpaper.h"
#include "Cottage/Rimeholt/RimeholtWallpaper.h"
#include "Drifthollow/Drifthollow/DrifthollowWallpaper.h"
#include "Elowmere/Elowmere/ElowmereWallpaper.h"
#include "Finnavar/Finnavar/FinnavarWallpaper.h"
#include "Garden/Glaciara/GlaciaraWallpaper.h"
#include "Garden/Glimmerholt/GlimmerholtWallpaper.h"
#include "Garden/Petalune/PetaluneWallpaper.h"
#include "Garden/Shirenza/ShirenzaWallpaper.h"
#include "Lotavane/Lotavane/LotavaneWallpaper.h"
#include "Marivelle/Marivelle/MarivelleWallpaper.h"
#include "Monuments/Duskaran/DuskaranWallpaper.h"
#include "Monuments/Ostrevane/OstrevaneWallpaper.h"
#include "Monuments/Solavine/SolavineWallpaper.h"
#include "Monuments/Umbrastone/UmbrastoneWallpaper.h"
#include "Nightharrow/Nightharrow/NightharrowWallpaper.h"
#include "Orbelline/Host/OrbellineWallpaper.h"
#include "Pellucine/Pellucine/PellucineWallpaper.h"
#include "Shoalmere/Shoalmere/ShoalmereWallpaper.h"
#include "TheChronelle/TheChronelle/ChronelleWallpaper.h"
#include "TheFobrique/TheFobrique/TheFobriqueWallpaper.h"
#include "Tickerand/Tickerand/TickerandWallpaper.h"
#include "Town/Jubrieth/JubriethWallpaper.h"
#include "Town/Quessaly/QuessalyWallpaper.h"
#include "Vantscroft/Vantscroft/VantscroftWallpaper.h"
#include "Villages/Brannoway/BrannowayWallpaper.h"
#include "Villages/Brightholm/BrightholmWallpaper.h"
#include "Villages/Ghastleigh/GhastleighWallpaper.h"
#include "Villages/Hathercombe/HathercombeWallpaper.h"
#include "Villages/Verdancy/VerdancyWallpaper.h"
#include "Villages/Watermill/CrowmantleWallpaper.h"
#include "Villages/Watermill/HaymarrowWallpaper.h"
#include "Villages/Watermill/RuddermoorWallpaper.h"
#include "Walks/Dornhallow/DornhallowWallpaper.h"
#include "Walks/Fennmarch/FennmarchWallpaper.h"
#include "Walks/Hoarwend/HoarwendWallpaper.h"
#include "Walks/Primrell/PrimrellWallpaper.h"
#include "Walks/Tarnwick/TarnwickWallpaper.h"
#include "Walks/Thistlebourne/ThistlebourneWallpaper.h"
#include "Walks/Wraithmoor/WraithmoorWallpaper.h"
#include "Yulemont/Yulemont/YulemontWallpaper.h"

WallpaperFactory::ClassMap& WallpaperFactory::Map()
{
    static ClassMap map;
    return map;
}

void WallpaperFactory::InitClassMap()
{
    static bool initialised = false;
    if (initialised)
        return;
    initialised = true;
    // One line per scene host, kept sorted by class name, for example
    // Register("TarnwickWallpaper", NamedCreator<TarnwickWallpaper>("Tarnwick"));
    Register("AstrolindWallpaper", OwnCreator<AstrolindWallpaper>());
    Register("BelvorenWallpaper", NamedCreator<BelvorenWallpaper>("Belvoren"));
    Register("BrannowayWallpaper", NamedCreator<BrannowayWallpaper>("Brannoway"));
    Register("BrazielWallpaper", OwnCreator<BrazielWallpaper>());
    Register("BrightholmWallpaper", NamedCreator<BrightholmWallpaper>("Brightholm"));
    Register("CairnfellWallpaper", NamedCreator<CairnfellWallpaper>("Cairnfell"));
    Register("ChronelleWallpaper", OwnCreator<ChronelleWallpaper>());
    Register("CrowmantleWallpaper", NamedCreator<CrowmantleWallpaper>("Crowmantle"));
    Register("DornhallowWallpaper", NamedCreator<DornhallowWallpaper>("Dornhallow"));
    Register("DrifthollowWallpaper", OwnCreator<DrifthollowWallpaper>());
    Register("DuskaranWallpaper", NamedCreator<DuskaranWallpaper>("Duskaran"));
    Register("ElowmereWallpaper", NamedCreator<ElowmereWallpaper>("Elowmere"));
    Register("FennmarchWallpaper", NamedCreator<FennmarchWallpaper>("Fennmarch"));
    Register("FinnavarWallpaper", OwnCreator<FinnavarWallpaper>());
    Register("GhastleighWallpaper", NamedCreator<GhastleighWallpaper>("Ghastleigh"));
    Register("GlaciaraWallpaper", NamedCreator<GlaciaraWallpaper>("Glaciara"));
    Register("GlimmerholtWallpaper", NamedCreator<GlimmerholtWallpaper>("Glimmerholt"));
    Register("HathercombeWallpaper", NamedCreator<HathercombeWallpaper>("Hathercombe"));
    Register("HaymarrowWallpaper", NamedCreator<HaymarrowWallpaper>("Haymarrow"));
    Register("HoarwendWallpaper", NamedCreator<HoarwendWallpaper>("Hoarwend"));
    Register("JubriethWallpaper", NamedCreator<JubriethWallpaper>("Jubrieth"));
    Register("LotavaneLiteWallpaper", OwnCreator<LotavaneLiteWallpaper>());
    Register("LotavaneWallpaper", OwnCreator<LotavaneWallpaper>());
    Register("MarivelleWallpaper", NamedCreator<MarivelleWallpaper>("Marivelle"));
    Register("MorrowickWallpaper", NamedCreator<MorrowickWallpaper>("Morrowick"));
    Register("NightharrowWallpaper", NamedCreator<NightharrowWallpaper>("Nightharrow"));
    Register("OrbellineWallpaper", OwnCreator<OrbellineWallpaper>());
    Register("OstrevaneWallpaper", NamedCreator<OstrevaneWallpaper>("Ostrevane"));
    Register("PellucineWallpaper", OwnCreator<PellucineWallpaper>());
    Register("PetaluneWallpaper", NamedCreator<PetaluneWallpaper>("Petalune"));
    Register("PrimrellWallpaper", NamedCreator<PrimrellWallpaper>("Primrell"));
    Register("QuessalyWallpaper", NamedCreator<QuessalyWallpaper>("Quessaly"));
    Register("QuillsteadWallpaper", NamedCreator<QuillsteadWallpaper>("Quillstead"));
    Register("RimeholtWallpaper", NamedCreator<RimeholtWallpaper>("Rimeholt"));
    Register("RuddermoorWallpaper", NamedCreator<RuddermoorWallpaper>("Ruddermoor"));
    Register("ShirenzaWallpaper", NamedCreator<ShirenzaWallpaper>("Shirenza"));
    Register("ShoalmereWallpaper", NamedCreator<ShoalmereWallpaper>("Shoalmere"));
    Register("SolavineWallpaper", NamedCreator<SolavineWallpaper>("Solavine"));
    Register("TarnwickWallpaper", NamedCreator<TarnwickWallpaper>("Tarnwick"));
    Register("TheFobriqueWallpaper", OwnCreator<TheFobriqueWallpaper>());
    Register("ThistlebourneWallpaper", NamedCreator<ThistlebourneWallpaper>("Thistlebourne"));
    Register("TickerandWallpaper", OwnCreator<TickerandWallpaper>());
    Register("UmbrastoneWallpaper", NamedCreator<UmbrastoneWallpaper>("Umbrastone"));
    Register("VantscroftWallpaper", NamedCreator<VantscroftWallpaper>("Vantscroft"));
    Register("VerdancyWallpaper", NamedCreator<VerdancyWallpaper>("Verdancy"));
    Register("WraithmoorWallpaper", NamedCreator<WraithmoorWallpaper>("Wraithmoor"));
    Register("YulemontWallpaper", OwnCreator<YulemontWallpaper>());
}

WallpaperFactory::ClassMap::const_iterator WallpaperFactory::FindClass(const std::string& className)
{
    InitClassMap();
    return Map().find(className);
}

WallpaperFactory::ClassMap::const_iterator WallpaperFactory::ClassMapEnd()
{
    return Map().end();
}

const WallpaperFactory::ClassMap& WallpaperFactory::Classes()
{
    InitClassMap();
    return Map();
}

void WallpaperFactory::Register(const std::string& className, Creator creator)
{
    InitClassMap();
    Map()[className] = std::move(creator);
}
