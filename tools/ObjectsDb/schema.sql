-- The objects database: every named thing of the globe and the sky.
-- Positions are degrees, elevations scene units from the globe's centre.
CREATE TABLE objects (id INTEGER PRIMARY KEY, typeID INTEGER NOT NULL, size REAL NOT NULL DEFAULT 0,
  latitude REAL NOT NULL DEFAULT 0, longitude REAL NOT NULL DEFAULT 0, elevation REAL NOT NULL DEFAULT 0,
  customProp INTEGER NOT NULL DEFAULT 0);
CREATE INDEX objectsByType ON objects (typeID);
CREATE TABLE objectTypes (id INTEGER PRIMARY KEY, typeName TEXT NOT NULL UNIQUE, image TEXT, weight INTEGER,
  splineWeight INTEGER, sizeThreshold REAL, alwaysBig INTEGER NOT NULL DEFAULT 0, defaultScale REAL,
  infoColor INTEGER);
CREATE TABLE objectLabels (objectID INTEGER NOT NULL, lang TEXT NOT NULL, label TEXT NOT NULL);
CREATE INDEX objectLabelsByObject ON objectLabels (objectID, lang);
CREATE INDEX objectLabelsByLabel ON objectLabels (lang, label);
-- name: the caption key (also a scene object's name); noCaption 0 shows one.
CREATE TABLE labelProps (objectID INTEGER PRIMARY KEY, name TEXT NOT NULL, noCaption INTEGER NOT NULL DEFAULT 0,
  flip INTEGER NOT NULL DEFAULT 0, secondRange INTEGER NOT NULL DEFAULT 0);
CREATE TABLE descriptions (objectID INTEGER NOT NULL, lang TEXT NOT NULL, short TEXT, long TEXT);
CREATE INDEX descriptionsByObject ON descriptions (objectID, lang);
CREATE TABLE sceneObjects (id INTEGER PRIMARY KEY, objectName TEXT NOT NULL);
CREATE INDEX sceneObjectsByName ON sceneObjects (objectName);
CREATE TABLE objectLinks (objectID INTEGER NOT NULL, sceneObjectID INTEGER NOT NULL);
CREATE TABLE splineObjects (objectID INTEGER NOT NULL, splineObjectName TEXT NOT NULL);
CREATE TABLE splineObjectGroups (name TEXT NOT NULL, prefix TEXT NOT NULL, sss TEXT NOT NULL, typeID INTEGER,
  italic INTEGER NOT NULL DEFAULT 0, createHelpers INTEGER NOT NULL DEFAULT 0);
CREATE TABLE weatherIDs (objectID INTEGER PRIMARY KEY, geoNamesID INTEGER NOT NULL);
-- mapID 0: every map.
CREATE TABLE allowedTypesForMap (typeID INTEGER NOT NULL, mapID INTEGER NOT NULL);
CREATE TABLE allowedTypesForMode (typeID INTEGER NOT NULL, modeID INTEGER NOT NULL);
CREATE TABLE modes (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE maps (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE photos (objectID INTEGER NOT NULL, photo TEXT NOT NULL);
CREATE TABLE constellationImages (objectID INTEGER NOT NULL, image TEXT NOT NULL);
CREATE TABLE stateSymbols (objectID INTEGER PRIMARY KEY, flag TEXT, coatOfArms TEXT);
CREATE TABLE aliases (objectID INTEGER NOT NULL, lang TEXT NOT NULL, alias TEXT NOT NULL);
