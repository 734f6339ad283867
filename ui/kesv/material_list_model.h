#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <memory>

#include "ui/kesv/list_fetch.h"
#include "ui/kesvmodel/kesv_material.h"

// What the material browser's filters ask for, as plain values.
struct MaterialListFilter {
    // The size classes bound the resolution: large from 600 dpi, small below, fit as the canvas is.
    enum class SizeClass { any, fit, large, small };

    int materialType = 0;
    Kesv::MaterialList::ZuvoCategory partner = Kesv::MaterialList::none;
    // Items have no size class.
    bool items = false;
    bool usableOnly = false;
    // The browser keeps this on: every list is of the service's official materials.
    bool official = true;
    QString keyword;
    bool customSize = false;
    // Width, height and resolution, each a minimum and a maximum; empty for none.
    std::array<QString, 6> sizeBounds;
    SizeClass sizeClass = SizeClass::any;
    // The open canvas's resolution; 0 without one.
    int canvasDpi = 0;
    // A tone's density and screen ruling, each asked within 5 of the value; empty for none.
    bool detail = false;
    QString density;
    QString lpi;
};

// The material browser's list state without widgets: the query each fetch sends, its pages (the
// paged-list model, which the page asked for and shown, the total and the moves are read from), the
// ordering, the conditions the last fetch was made with, and the details fetched so far.
class MaterialListModel {
public:
    static constexpr int itemsPerPage = 100;
    static constexpr int largeDpi = 600;
    static constexpr int smallDpiMax = 599;
    // A canvas up to this resolution fits the small materials, above it the large ones.
    static constexpr int fitDpiSmallMax = 350;
    static constexpr int detailTolerance = 5;
    // How many fetched details are kept for clicks back onto their materials.
    static constexpr int maxCachedDetails = 200;

    // The page fetches' calls live below `owner`; below the pages when none is named.
    explicit MaterialListModel(QObject* owner = nullptr) : pages_(owner, itemsPerPage) {}

    // The pages, which the browser fetches and whose buttons it enables through.
    KesvPagedListModel<Kesv::MaterialList>& pages() { return pages_; }

    // The next fetch's list: the filter's query at the requested page. Every fetch no page step prepared
    // asks for the first page.
    std::unique_ptr<Kesv::MaterialList> newQuery(const MaterialListFilter& filter);

    int ordering() const { return ordering_; }
    void setOrdering(int ordering) { ordering_ = ordering; }

    // A reply shown: its total and the page it names.
    void showPage(int totalItems, int page) { pages_.show(page, totalItems); }
    int totalItems() const { return pages_.totalItems(); }
    int currentPage() const { return pages_.page(); }
    int pageCount() const { return pages_.pageCount(); }
    // "first-last / total" of the page shown, "0-0 / 0" for an empty list.
    QString pageLabel() const;
    // Prepares the page a step leads to; false (nothing to fetch) before a list has come, where only the
    // first page may be asked for.
    bool requestStep(PageStep step) { return pages_.aim(step, KesvPagedList::AimFrom::shownPage); }

    // The condition texts a fetch was made with; an edit that changes none fetches nothing.
    void rememberConditions(const QStringList& texts) { conditions_ = texts; }
    bool conditionsChanged(const QStringList& texts) const { return texts != conditions_; }

    // A fetched detail kept under its thumbnail's uuid; past the bound the oldest kept goes. The records
    // belong to the lists the browser keeps.
    void cacheDetail(const QUuid& key, Kesv::Material* material);
    // Null when none is kept.
    Kesv::Material* cachedDetail(const QUuid& key) const { return details_.value(key); }
    const QHash<QUuid, Kesv::Material*>& cachedDetails() const { return details_; }

private:
    KesvPagedListModel<Kesv::MaterialList> pages_;
    int ordering_ = Kesv::MaterialList::materialOrderings().first();
    QStringList conditions_;
    QHash<QUuid, Kesv::Material*> details_;
    // The kept details in the order they came.
    QList<QUuid> detailOrder_;
};
