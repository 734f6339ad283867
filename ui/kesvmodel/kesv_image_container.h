#pragma once

#include <memory>

#include "ui/kesvmodel/kesv_artwork_base.h"

// Books of the cloud: team comic projects and draft comics. A book carries the defaults new pages are
// made with; its pages are fetched into item lists of their own, never held by the book.
namespace Kesv {

class ImageItemBase;

class ImageContainerBase : public ArtworkBase {
public:
    // The units a book keeps its lengths in; 0 (none given) behaves as pixels.
    enum LengthUnit { unitPx = 1, unitMilliInch = 2, unitMm = 3, unitUm = 4 };

    // The page size new pages are made with, in pixels at the page resolution.
    int defaultWidthPx() const { return lengthToPx(defaultWidth_); }
    int defaultHeightPx() const { return lengthToPx(defaultHeight_); }
    // The page size in the book's unit, and that unit.
    int defaultWidth() const { return defaultWidth_; }
    int defaultHeight() const { return defaultHeight_; }
    int defaultUnit() const { return defaultUnit_; }
    void setDefaultWidth(int length) { defaultWidth_ = length; }
    void setDefaultHeight(int length) { defaultHeight_ = length; }
    void setDefaultUnit(int unit) { defaultUnit_ = unit; }
    // The page size in centimetres (1 decimal) and inches (3 decimals).
    double defaultWidthCm() const { return lengthToCm(defaultWidth_); }
    double defaultHeightCm() const { return lengthToCm(defaultHeight_); }
    double defaultWidthInch() const { return lengthToInch(defaultWidth_); }
    double defaultHeightInch() const { return lengthToInch(defaultHeight_); }
    int defaultDPI() const { return defaultDPI_; }
    void setDefaultDPI(int dpi) { defaultDPI_ = dpi; }
    // 0 transparent.
    quint32 defaultBackgroundColor() const { return defaultBackgroundColor_; }
    void setDefaultBackgroundColor(quint32 colour) { defaultBackgroundColor_ = colour; }
    // The size in pixels, resolution and background new pages are made with.
    void setDefaultPage(int widthPx, int heightPx, int dpi, quint32 background);
    // The colour mode new pages are made with: 1 colour, 2 grey, 3 black and white; 0 none.
    int defaultColorMode() const { return defaultColorMode_; }
    void setDefaultColorMode(int mode) { defaultColorMode_ = mode; }

    // A length in the book's unit converted; 0 or less stays as it is (none). Centimetres are rounded
    // to 1 decimal from pixels and thousandths of an inch, inches to 3 decimals; pixels are whole, at
    // the page resolution, and at most the largest side any artwork may have.
    double lengthToCm(int length) const;
    double lengthToInch(int length) const;
    int lengthToPx(int length) const { return lengthToPxAt(length, defaultDPI_); }
    int lengthToPxAt(int length, int dpi) const;

    // The artwork keys (title and description; the owner and the copy source while it has no id), then
    // the page defaults: the background only when it is not transparent, the colour mode, the
    // resolution, the size in pixels and the unit, always pixels.
    void exportToJson(QJsonObject& json) const override;
    // The artwork keys, then the page defaults, whose lengths the service may give in any unit; they are
    // kept in it.
    void importFromJson(const QJsonObject& json) override;
    ImageContainerBase* clone() const override = 0;
    // A new item of this book's kind with the id (-1 for one not on the service yet), owned by the
    // caller, with the book as its parent, the book's owner and the book's title for its caption.
    virtual std::unique_ptr<ImageItemBase> newItem(qint64 id = -1) const = 0;
    // The artwork type of the book's items: 3 comic item, 5 draft comic item.
    virtual int itemArtworkType() const = 0;

protected:
    ImageContainerBase(int type, qint64 id);
    // A length of the service as kept: within what any unit of any side can be, -1 when it is none.
    static int boundedLength(qint64 length);

    // The item the book's newItem makes, given the book's parent, owner and title.
    std::unique_ptr<ImageItemBase> adoptedItem(std::unique_ptr<ImageItemBase> item) const;

private:
    int defaultWidth_ = 0;
    int defaultHeight_ = 0;
    int defaultUnit_ = 0;
    int defaultDPI_ = 0;
    int defaultColorMode_ = 0;
    quint32 defaultBackgroundColor_ = 0;
};

// A length of the service in its unit (1 pixels, 2 thousandths of an inch, 3 millimetres, 4 micrometres;
// any other unit reads as pixels) as whole pixels at the resolution, rounded half up and kept within
// 0 and the largest int: a length beyond the largest artwork side stays beyond it, for the checks that
// refuse it.
int lengthToPixels(qint64 length, int unit, int dpi);

// A book: a container whose pages are read in an order and laid out as spreads.
class BookBase : public ImageContainerBase {
public:
    // 1 left to right, 2 right to left, 3 top to bottom.
    int pageProgressionDirection() const { return pageProgressionDirection_; }
    void setPageProgressionDirection(int direction) { pageProgressionDirection_ = direction; }
    // 1 pre-paginated, the only layout.
    int renditionLayout() const { return renditionLayout_; }
    void setRenditionLayout(int layout) { renditionLayout_ = layout; }
    // 1 auto, 2 landscape, 3 portrait.
    int renditionOrientation() const { return renditionOrientation_; }
    void setRenditionOrientation(int orientation) { renditionOrientation_ = orientation; }
    // 1 auto, 2 both, 3 landscape, 4 none, 5 portrait.
    int renditionSpread() const { return renditionSpread_; }
    void setRenditionSpread(int spread) { renditionSpread_ = spread; }
    // Where the first page stands: 1 auto, 2 center, 3 left, 4 right.
    int defaultRenditionFirstPageSpread() const { return defaultRenditionFirstPageSpread_; }
    void setDefaultRenditionFirstPageSpread(int spread) { defaultRenditionFirstPageSpread_ = spread; }

    // The container's keys, then the five reading settings by their words.
    void exportToJson(QJsonObject& json) const override;
    void importFromJson(const QJsonObject& json) override;
    BookBase* clone() const override = 0;

protected:
    using ImageContainerBase::ImageContainerBase;

private:
    int pageProgressionDirection_ = 0;
    int renditionLayout_ = 0;
    int renditionOrientation_ = 0;
    int renditionSpread_ = 4;
    int defaultRenditionFirstPageSpread_ = 0;
};

// A team comic project, not yet fetched. Its print format (finished and safe frames, bleed, spine) is
// kept in the book's unit, -1 where it is not given; its covers may have a resolution of their own.
class Comic : public BookBase {
public:
    explicit Comic(qint64 id = -1);
    QString basePath() const override;
    Comic* clone() const override { return new Comic(*this); }
    std::unique_ptr<ImageItemBase> newItem(qint64 id = -1) const override;
    int itemArtworkType() const override { return int(ArtworkType::comicItem); }

    // 0 none, 1 saddle stitching, 2 perfect binding.
    int bookbindingType() const { return bookbindingType_; }
    void setBookbindingType(int type) { bookbindingType_ = type; }
    // 0 none, 1 one file ... 6 two spread files.
    int coverSourceType() const { return coverSourceType_; }
    void setCoverSourceType(int type) { coverSourceType_ = type; }
    int defaultColorModeCover() const { return defaultColorModeCover_; }
    void setDefaultColorModeCover(int mode) { defaultColorModeCover_ = mode; }
    // 0 or less: as the pages.
    int defaultDPICover() const { return defaultDPICover_; }
    void setDefaultDPICover(int dpi) { defaultDPICover_ = dpi; }
    int defaultBleedWidth() const { return defaultBleedWidth_; }
    void setDefaultBleedWidth(int length) { defaultBleedWidth_ = length; }
    int defaultInnerFrameWidth() const { return defaultInnerFrameWidth_; }
    void setDefaultInnerFrameWidth(int length) { defaultInnerFrameWidth_ = length; }
    int defaultInnerFrameHeight() const { return defaultInnerFrameHeight_; }
    void setDefaultInnerFrameHeight(int length) { defaultInnerFrameHeight_ = length; }
    int defaultOuterFrameWidth() const { return defaultOuterFrameWidth_; }
    void setDefaultOuterFrameWidth(int length) { defaultOuterFrameWidth_ = length; }
    int defaultOuterFrameHeight() const { return defaultOuterFrameHeight_; }
    void setDefaultOuterFrameHeight(int length) { defaultOuterFrameHeight_ = length; }
    int defaultSpineWidth() const { return defaultSpineWidth_; }
    void setDefaultSpineWidth(int length) { defaultSpineWidth_ = length; }

    // Both sides of the finished (outer) frame are given.
    bool hasFrameSize() const { return defaultOuterFrameWidth_ > 0 && defaultOuterFrameHeight_ > 0; }
    double bleedWidthCm() const { return lengthToCm(defaultBleedWidth_); }
    double innerFrameWidthCm() const { return lengthToCm(defaultInnerFrameWidth_); }
    double innerFrameHeightCm() const { return lengthToCm(defaultInnerFrameHeight_); }
    double outerFrameWidthCm() const { return lengthToCm(defaultOuterFrameWidth_); }
    double outerFrameHeightCm() const { return lengthToCm(defaultOuterFrameHeight_); }
    double spineWidthCm() const { return lengthToCm(defaultSpineWidth_); }
    double bleedWidthInch() const { return lengthToInch(defaultBleedWidth_); }
    double innerFrameWidthInch() const { return lengthToInch(defaultInnerFrameWidth_); }
    double innerFrameHeightInch() const { return lengthToInch(defaultInnerFrameHeight_); }
    double outerFrameWidthInch() const { return lengthToInch(defaultOuterFrameWidth_); }
    double outerFrameHeightInch() const { return lengthToInch(defaultOuterFrameHeight_); }
    double spineWidthInch() const { return lengthToInch(defaultSpineWidth_); }
    // At the page resolution.
    int defaultBleedWidthPx() const { return lengthToPx(defaultBleedWidth_); }
    int innerFrameWidthPx() const { return lengthToPx(defaultInnerFrameWidth_); }
    int innerFrameHeightPx() const { return lengthToPx(defaultInnerFrameHeight_); }
    int outerFrameWidthPx() const { return lengthToPx(defaultOuterFrameWidth_); }
    int outerFrameHeightPx() const { return lengthToPx(defaultOuterFrameHeight_); }
    int defaultSpineWidthPx() const { return lengthToPx(defaultSpineWidth_); }

    // A length of the book in pixels at the cover resolution: with a cover resolution of its own the
    // metric and inch units convert at it (rounded half up) and pixels scale by it over the page
    // resolution (cut, 0 without a page resolution); otherwise as toPixels. 0 or less stays as it is.
    int toCoverPixels(int length) const;
    // The cover and spine in the book's unit: with a frame size, the finished frame (a spread holds two
    // finished widths and the spine when it is above 0) and the spine, each with the bleed on both sides
    // when the bleed is above 0; without one, the page size.
    int coverHeight() const;
    int coverWidth(bool spread) const;
    int spineWidth() const;
    // The same at the cover resolution.
    int coverHeightPx() const { return toCoverPixels(coverHeight()); }
    int coverWidthPx(bool spread) const { return toCoverPixels(coverWidth(spread)); }
    int spineWidthPx() const { return toCoverPixels(spineWidth()); }
    int bleedWidthCoverPx() const { return toCoverPixels(defaultBleedWidth_); }

    // The book's keys, then the print format: the binding, the cover layout and colour mode when given,
    // the cover resolution when above 0, and each length that is 0 or more in pixels at the page
    // resolution.
    void exportToJson(QJsonObject& json) const override;
    void importFromJson(const QJsonObject& json) override;

private:
    // Twice the bleed when it is above 0, else nothing.
    qint64 twiceBleed() const { return defaultBleedWidth_ > 0 ? 2 * qint64(defaultBleedWidth_) : 0; }

    int bookbindingType_ = 0;
    int coverSourceType_ = 0;
    int defaultBleedWidth_ = -1;
    int defaultColorModeCover_ = 0;
    int defaultDPICover_ = -1;
    int defaultInnerFrameHeight_ = -1;
    int defaultInnerFrameWidth_ = -1;
    int defaultOuterFrameHeight_ = -1;
    int defaultOuterFrameWidth_ = -1;
    int defaultSpineWidth_ = -1;
};

// A draft comic whose pages carry ruler guides, not yet fetched.
class DraftComic : public BookBase {
public:
    explicit DraftComic(qint64 id = -1);
    QString basePath() const override;
    DraftComic* clone() const override { return new DraftComic(*this); }
    std::unique_ptr<ImageItemBase> newItem(qint64 id = -1) const override;
    int itemArtworkType() const override { return int(ArtworkType::draftComicItem); }
};

} // namespace Kesv
