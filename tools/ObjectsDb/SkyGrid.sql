-- The sky-map grid's named lines, linked to the scene objects "HG_" + the
-- line's name that their captions and pick objects carry.
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (831, 8, 0, 0, 0, 0, 0),
  (832, 8, 0, 0, 0, 0, 0),
  (833, 8, 0, 0, 0, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (831, 'en', 'Ecliptic'), (831, 'de', 'Ekliptik'),
  (832, 'en', 'Horizon'), (832, 'de', 'Horizont'),
  (833, 'en', 'Celestial equator'), (833, 'de', 'Himmelsäquator');
INSERT INTO labelProps (objectID, name, noCaption, flip, secondRange) VALUES
  (831, 'HG_Ecliptic', 0, 0, 0), (832, 'HG_Horizon', 0, 0, 0), (833, 'HG_Celestial equator', 0, 0, 0);
INSERT INTO sceneObjects (id, objectName) VALUES
  (831, 'HG_Ecliptic'), (832, 'HG_Horizon'), (833, 'HG_Celestial equator');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES
  (831, 831), (832, 832), (833, 833);
INSERT INTO descriptions (objectID, lang, short, long) VALUES
  (831, 'en', 'The sun''s yearly path', 'The circle the sun travels among the stars in a year.'),
  (831, 'de', 'Die jährliche Bahn der Sonne', 'Der Kreis, den die Sonne im Jahr vor den Sternen zieht.'),
  (832, 'en', 'Where sky meets ground', 'Below it the planet hides the sky.'),
  (832, 'de', 'Wo Himmel und Boden sich treffen', 'Darunter verdeckt der Planet den Himmel.'),
  (833, 'en', 'Declination 0', 'The equator projected onto the sky.'),
  (833, 'de', 'Deklination 0', 'Der auf den Himmel projizierte Äquator.');
