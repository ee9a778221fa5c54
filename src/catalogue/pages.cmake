# The tiles on each section's page, "first-last", in section order. The build
# keeps each page's pictures together in the executable by it, and
# tst_catalogue holds it to the catalogue's own tables.
set(LADEVIR_PAGE_TILES 1-43 56-64 65-99 100-117 118-183 44-55 184-233 234-250)
