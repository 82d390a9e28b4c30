#pragma once

#include "CataloguePicture.h"
#include "PSTag.h"
#include "StoreProduct.h"

#include <QDateTime>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <string>
#include <vector>

// One catalogue entry: a scene the program offers, built from one dictionary
// of "Wallpapers.plist". Missing or unusable values take their defaults.
class PSProduct
{
public:
    explicit PSProduct(const QVariantHash& entry);

    int GetId() const { return m_Id; }
    const std::string& GetClassName() const { return m_ClassName; }
    const QVariantHash& GetOptionsHash() const { return m_Options; }
    const QString& GetName() const { return m_Name; }
    // The entry's own "name", in no other language: what the files kept
    // with the program for the scene are named after.
    const QString& GetCatalogueName() const { return m_CatalogueName; }
    const QString& GetDescription() const { return m_Description; }
    const QString& GetVideo() const { return m_Video; }
    // The scene's downloadable content, named by the entry's "productId";
    // null for scenes that come with the program.
    const TStoreProductPtr& GetHostedContent() const { return m_HostedContent; }
    // Read from their files when first asked for.
    const QPixmap& GetImage() const { return m_Image.Get(); }
    const QPixmap& GetThumbnail() const { return m_Thumbnail.Get(); }
    const QPixmap& GetBadge() const { return m_Badge.Get(); }
    const QDateTime& GetReleaseDate() const { return m_ReleaseDate; }
    bool IsHidden() const { return m_Hidden; }
    const std::vector<PSTagPtr>& GetTags() const { return m_Tags; }

    // The options as text, ordered by key; a value without text form gives "".
    std::map<std::string, std::string> GetOptions() const;

    // The interface language whose texts ("name_de", ...) the entries give; "en" until set.
    static void SetLanguage(const QString& languageCode);
    static QString GetLanguage();

private:
    int m_Id = 0;
    std::string m_ClassName;
    QVariantHash m_Options;
    QString m_Name;
    QString m_CatalogueName;
    QString m_Description;
    QString m_Video;
    TStoreProductPtr m_HostedContent;
    CataloguePicture m_Image;
    CataloguePicture m_Thumbnail;
    CataloguePicture m_Badge;
    QDateTime m_ReleaseDate;
    bool m_Hidden = false;
    std::vector<PSTagPtr> m_Tags;
};

using PSProductPtr = std::shared_ptr<PSProduct>;
Q_DECLARE_METATYPE(PSProductPtr)
