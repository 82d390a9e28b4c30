#version 330

// Lit snow that glitters: texels of the tiled bump picture whose brightness
// passes a threshold shine in proportion to specularLevel, damped where the
// light map is dark; the environment alpha keeps them to the open snow.
uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform sampler2D bumpMap;
uniform sampler2D envAlphaMap;
uniform float specularLevel;
uniform vec2 specularPower;
uniform float specLightDamping;
uniform float bumpTile;
uniform float alphaBlend;

in vec2 diffuseCoord;
in vec2 lightmapCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
    vec3 light = texture(lightMap, lightmapCoord).rgb;
    float grain = texture(bumpMap, diffuseCoord * bumpTile).r;
    float open = texture(envAlphaMap, diffuseCoord).a;
    float sparkle = pow(clamp(grain, 0.0, 1.0), max(specularPower.x, 1.0)) * specularLevel * open;
    sparkle *= mix(1.0, dot(light, vec3(0.333)), clamp(specLightDamping, 0.0, 1.0));
    float alpha = alphaBlend > 0.5 ? diffuse.a : 1.0;
    fragColour = vec4(diffuse.rgb * light + vec3(sparkle), alpha);
}
