#version 330

// Four waves run over the ground; the blades bend with them from the root
// (v = 1) to the tip (v = 0), more for taller instances, and fade out over
// the last stretch before the draw distance. The cells are built in world
// space.

uniform mat4 worldViewProj;
uniform vec4 cameraPosition;
// Component i of each vector belongs to wave i.
uniform vec4 waveDistortx;
uniform vec4 waveDistorty;
uniform vec4 waveDistortz;
uniform vec4 waveDirx;
uniform vec4 waveDiry;
uniform vec4 waveSpeed;
uniform vec4 lightingWaveScale;
// x: scale, y: bias of the brightness.
uniform vec4 lightingScaleBias;
// 1 / width, 1 / height, origin x, origin y of the ground.
uniform vec4 groundVector;
// x: the distance where the fade starts, y: the fade per unit beyond it.
uniform vec4 grassDistance;
uniform vec4 colourFactor;
uniform float time;

in vec4 vertex;
in vec3 uv0;

out vec2 texCoord;
out vec2 lightCoord;
out vec4 colour;

void main()
{
    vec4 phase = vertex.x * waveDirx + vertex.y * waveDiry + time * waveSpeed;
    vec4 wave = sin(phase * 6.2831853);
    float sway = (1.0 - uv0.y) * uv0.z;
    vec3 bend = vec3(dot(wave, waveDistortx), dot(wave, waveDistorty), dot(wave, waveDistortz)) * sway;
    gl_Position = worldViewProj * vec4(vertex.xyz + bend, 1.0);

    texCoord = uv0.xy;
    lightCoord = vec2((vertex.x - groundVector.z) * groundVector.x, 1.0 - (vertex.y - groundVector.w) * groundVector.y);
    float brightness = dot(wave, lightingWaveScale) * lightingScaleBias.x + lightingScaleBias.y;
    float fade = clamp(1.0 - (distance(vertex.xyz, cameraPosition.xyz) - grassDistance.x) * grassDistance.y, 0.0, 1.0);
    colour = vec4(colourFactor.rgb * brightness, colourFactor.a * fade);
}
