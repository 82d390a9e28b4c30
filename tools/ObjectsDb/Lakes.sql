-- A group of captions laid along curves ("LakesTest.SSS" holds their marker
-- nodes): a lake named by its prefixed spline, a current whose name holds
-- "_" (looked up as it stands) and a name with a blank and an apostrophe.
-- An object's label is read with its description, so each has one.
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (100, 9, 10, 46.4, 6.5, 1000, 0),
  (101, 9, 10, 38.0, -60.0, 1000, 1),
  (102, 9, 10, 45.0, 5.0, 1000, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (100, 'en', 'Lake'), (100, 'de', 'See'),
  (101, 'en', 'Gulf Stream'), (101, 'de', 'Golfstrom'),
  (102, 'en', 'Lac d''Eau'), (102, 'de', 'Lac d''Eau');
INSERT INTO descriptions (objectID, lang, short, long) VALUES
  (100, 'en', 'A lake', 'A lake between hills.'), (100, 'de', 'Ein See', 'Ein See zwischen Hügeln.'),
  (101, 'en', 'A current', 'A warm current.'), (101, 'de', 'Eine Strömung', 'Eine warme Strömung.'),
  (102, 'en', 'A lake', 'A small lake.'), (102, 'de', 'Ein See', 'Ein kleiner See.');
INSERT INTO splineObjects (objectID, splineObjectName) VALUES
  (100, 'LK_Lake'), (101, 'Gulf_Stream'), (102, 'LK_Lac d''Eau');
INSERT INTO splineObjectGroups (name, prefix, sss, typeID, italic, createHelpers) VALUES
  ('Lakes', 'LK', 'LakesTest', 9, 0, 0);
