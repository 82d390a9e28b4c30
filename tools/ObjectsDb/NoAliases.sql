-- A database of an older layout, without the aliases table.
DROP TABLE aliases;
