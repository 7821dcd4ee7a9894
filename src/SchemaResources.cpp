// The schema and base-data files are compiled into the tarvik_schema library as Qt
// resources (:/tarvik/<folder>/schema/*.sql, :/tarvik/<folder>/data/*.tsv). Qt needs at
// least one translation unit in a library that carries resources.
namespace tarvik {
int schemaResourceAnchor()
{
    return 0;
}
} // namespace tarvik
